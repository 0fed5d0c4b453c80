#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/backend/sdl/DesktopFacebookDialog.h"
#include "platform/backend/sdl/DesktopServices.h"
#include "platform/backend/sdl/SdlFontRegistry.h"
#include "platform/backend/sdl/SdlPictureLoader.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/backend/sdl/SdlSound.h"
#include "platform/backend/sdl/SdlTextCache.h"
#include "platform/backend/sdl/SdlTextInput.h"
#include "platform/backend/sdl/SdlTextMeasure.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SeededRandom.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/facts/SystemRuntimeFacts.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/services/DesktopUrlOpener.h"
#include "platform/services/SandboxStore.h"
#include "platform/services/TracedAdsService.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenService.h"

namespace plat {

namespace {

std::shared_ptr<KeyValueStoreProvider> desktopStorage(const Settings& settings) {
    const std::filesystem::path dir = settings.path("DATA_DIR");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) trace("storage: cannot make " + dir.string() + ": " + ec.message());
    return std::make_shared<SqliteKeyValueStoreProvider>(dir.string());
}

// No app store reaches the desktop: the sandbox store of the data folder takes test
// purchases, signed with its key there (which the local game server is given).
std::shared_ptr<PurchaseService> desktopStore(const Settings& settings) {
    const std::filesystem::path dir = settings.path("DATA_DIR");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    try {
        const std::string key =
            SandboxStore::loadOrCreateKey((dir / "sandbox-store-key.pem").string());
        return create<SandboxStore>((dir / "sandbox-store.sqlite").string(), key,
                                    settings.text("APP_ID"), std::vector<std::string>{});
    } catch (const std::exception& e) {
        trace(std::string("store: no sandbox store: ") + e.what());
        return nullptr;
    }
}

}  // namespace

std::string SdlBackend::noDisplayMessage(const std::string& sdlError) {
    return "cannot open a window (" + sdlError +
           ").\nThis machine seems to have no display. Run the client under a virtual one, "
           "for example:\n  xvfb-run -a quenbo [options]";
}

SdlBackend::SdlBackend(SdlBackendOptions options) : platform_(std::make_shared<Platform>()) {
    if (!options.settings) throw std::invalid_argument("SdlBackend needs settings");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // A click that focuses the window also counts as a touch.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw SdlUnavailable(noDisplayMessage(SDL_GetError()));
    }
    // Without a display SDL falls back to a driver that shows nothing; only a caller that
    // asked for one by name (tests, scripted runs) gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if (!asked || driver != asked) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw SdlUnavailable(
                noDisplayMessage("no display found, only the " + driver + " video driver"));
        }
    }
    const int w = std::max(1, options.windowWidth), h = std::max(1, options.windowHeight);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlUnavailable(noDisplayMessage(why));
    }
    SDL_SetWindowMinimumSize(window_, 120, 200);
    // SDL's own software renderer by default: the art is boxes and text kept as textures, a
    // still screen is not drawn again, and a 3D driver would hold more private memory than
    // the whole client (under a virtual display its rasteriser alone is about 28 MB). The
    // environment may still choose one (SDL_RENDER_DRIVER=opengl).
    if (options.softwareRenderer) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    } else {
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    }
    // The window's pixels go to the display directly, not through a 3D texture.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_ && !options.softwareRenderer) {
        // A video driver without a window framebuffer of its own: whatever SDL can give.
        trace(std::string("window: the software renderer failed (") + SDL_GetError() +
              "); trying the others");
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    if (!renderer_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlUnavailable("cannot draw in the window: " + why);
    }
    ttf_ = TTF_Init() == 0;
    if (!ttf_) trace(std::string("text: SDL_ttf failed: ") + TTF_GetError());
    img_ = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) != 0;
    // Text input runs only while an editable field has the focus.
    SDL_StopTextInput();
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);

    Platform& p = *platform_;
    p.settings = options.settings;
    int ww = w, wh = h;
    SDL_GetWindowSize(window_, &ww, &wh);
    p.stage = create<Stage>(ww, wh);
    p.stage->resize(ww, wh);
    queuedSize_ = {ww, wh};
    p.scheduler = std::make_shared<Scheduler>();
    p.tweens = std::make_shared<TweenService>();
    std::weak_ptr<Scheduler> clock = p.scheduler;
    p.tweens->setClock([clock] {
        auto s = clock.lock();
        return s ? s->nowMs() : 0;
    });
    p.random = options.random ? options.random : std::make_shared<SeededRandom>();
    p.art = std::make_shared<ArtLibrary>(options.artCatalogue.empty() ? ArtLibrary::defaultPath()
                                                                      : options.artCatalogue);
    p.http = options.http ? options.http : std::make_shared<CurlHttpClient>();
    p.storage = options.storage ? options.storage : desktopStorage(*options.settings);
    p.purchase = desktopStore(*options.settings);
    SdlSound::Options sound;
    // resource/ beside the program (a copy that travels), then where the settings came
    // from, then the source tree it was built from (as scripts/play runs it).
    if (char* base = SDL_GetBasePath()) {
        sound.roots.push_back(std::filesystem::path(base));
        SDL_free(base);
    }
    sound.roots.push_back(options.settings->baseDir());
    sound.roots.push_back(std::filesystem::path(QUENBO_SOURCE_DIR));
    sound.openDevice = options.sound;
    p.sound = std::make_shared<SdlSound>(sound);
    auto fonts = std::make_shared<SdlFontRegistry>();
    p.fonts = fonts;
    if (options.facts) {
        p.facts = options.facts;
    } else {
        SystemRuntimeFacts::Options facts;
        facts.developmentBuild = options.settings->devBuild();
        p.facts = std::make_shared<SystemRuntimeFacts>(facts);
    }
    p.urls = std::make_shared<DesktopUrlOpener>();
    p.analytics = std::make_shared<TracedAnalytics>();
    p.ads = std::make_shared<TracedAdsService>();
    p.share = std::make_shared<TracedShareSheet>();
    // Facebook through the Graph of the settings, with the device login in the window.
    auto facebook =
        std::make_shared<GraphFacebookService>(options.settings->text("FACEBOOK_GRAPH_URL"));
    facebookDialog_ = create<DesktopFacebookDialog>(facebook);
    facebook->setPresenter(facebookDialog_->presenter());
    p.facebook = facebook;
    // Reads the platform's transport at each load, so a replaced one is used.
    p.pictures = std::make_shared<SdlPictureLoader>();
    app_ = std::make_shared<DesktopApplication>();
    p.app = app_;
    p.frames = std::make_shared<FrameLoop>();
    // The back key's default closes the app, as on a device.
    std::weak_ptr<DesktopApplication> app = app_;
    p.stage->onBackKeyDefault = [app] {
        if (auto a = app.lock()) a->exit();
    };

    std::string fontFile;
    try {
        fontFile = options.settings->path("FONT_TEXT").string();
    } catch (const SettingsError& e) {
        trace(std::string("text: ") + e.what());
    }
    text_ = std::make_unique<SdlTextCache>(renderer_, fontFile);
    draw_ = std::make_unique<SdlRenderer>(renderer_, *text_, fonts);
    const Settings& settings = *options.settings;
    draw_->setArtLabels(options.artLabels ||
                        (settings.has("ART_LABELS") && !settings.isNull("ART_LABELS") &&
                         settings.flag("ART_LABELS")));
    // Captions drawn by the art follow the game's display language: Chinese for the
    // Chinese locales the game knows, else English.
    const std::string override = settings.has("LANGUAGE") ? settings.text("LANGUAGE") : "";
    const std::string lang = override.empty() ? p.facts->language() : override;
    draw_->setLanguage(lang == "zh-TW" || lang == "zh-CN" || lang == "zh-hk" ? "TW" : "EN");
    // Text fields break their lines by the fonts they are drawn with. Installed once the
    // settings above have been read: a throw before it leaves no measure behind that points
    // at this backend's text cache.
    measure_ = std::make_shared<SdlTextMeasure>(*text_, fonts);
    TextMeasure::install(measure_);
    input_ = create<SdlTextInput>(p.stage);
    input_->setHooks({[] { SDL_StartTextInput(); }, [] { SDL_StopTextInput(); },
                      [](const Rectangle& r) {
                          // The input method's candidate window opens beside the caret.
                          SDL_Rect rect{static_cast<int>(r.x), static_cast<int>(r.y),
                                        std::max(1, static_cast<int>(r.width)),
                                        std::max(1, static_cast<int>(r.height))};
                          SDL_SetTextInputRect(&rect);
                      }});
    draw_->setTextInput(input_);

    // Other loads than HTTP report in frame step 3, after the transport.
    std::weak_ptr<Platform> weak = platform_;
    p.frames->addPoller(Callback<>::fn([weak] {
        if (auto pl = weak.lock(); pl && pl->sound) pl->sound->poll();
    }));
    p.frames->addPoller(Callback<>::fn([weak] {
        if (auto pl = weak.lock(); pl && pl->fonts) pl->fonts->poll();
    }));
    p.frames->addPoller(Callback<>::fn([weak] {
        if (auto pl = weak.lock(); pl && pl->pictures) pl->pictures->poll();
    }));
    p.frames->setDrawHook([this] { drawFrame(); });
    installPlatform(platform_);
}

SdlBackend::~SdlBackend() {
    // Let go of what the program holds while the platform is still installed, so that
    // destructors which reach for a service still find one.
    Platform& p = *platform_;
    if (p.frames) {
        p.frames->setDrawHook(nullptr);
        p.frames->clear();
    }
    if (p.tweens) p.tweens->killAll();
    if (p.scheduler) p.scheduler->clear();
    if (input_) input_->focus(nullptr);
    if (p.stage) p.stage->onBackKeyDefault = nullptr;
    p.stage.reset();
    if (hasPlatform() && &plat::platform() == platform_.get()) uninstallPlatform();
    input_.reset();
    draw_.reset();
    TextMeasure::install(nullptr);
    measure_.reset();
    text_.reset();
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    if (img_) IMG_Quit();
    if (ttf_) TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::pair<int, int> SdlBackend::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

double SdlBackend::pixelRatio() const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const auto [w, h] = windowSize();
    return w > 0 && ow > 0 ? static_cast<double>(ow) / w : 1.0;
}

void SdlBackend::queueResizeIfChanged() {
    const auto size = windowSize();
    if (size == queuedSize_ || size.first <= 0 || size.second <= 0) return;
    queuedSize_ = size;
    stage()->resize(size.first, size.second);
}

void SdlBackend::resizeWindow(int width, int height) {
    SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height));
    queueResizeIfChanged();
}

void SdlBackend::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

void SdlBackend::onKey(const SDL_Event& e, bool down) {
    const SDL_Keycode sym = e.key.keysym.sym;
    if (!down) {
        auto it = keysDown_.find(sym);
        if (it == keysDown_.end()) return;
        stage()->queueKey(it->second, false);
        keysDown_.erase(it);
        return;
    }
    // While the input method composes, its keys are its own.
    const bool composing = !input_->composition().empty();
    std::uint32_t code = 0;
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            if (composing || e.key.repeat) return;
            code = Keys::BACK;
            break;
        case SDLK_BACKSPACE:
            if (composing) return;
            if (input_->editing()) {
                code = Keys::BACKSPACE;
            } else {
                if (e.key.repeat) return;
                code = Keys::BACK;  // outside an entry Backspace is the device's back key
            }
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (composing) return;
            code = Keys::ENTER;
            break;
        case SDLK_MENU:
            code = Keys::MENU;
            break;
        default:
            // Letters and digits go as their upper-case character code, like a device's.
            if (sym > 0 && sym < 128 && std::isalnum(static_cast<int>(sym))) {
                code = static_cast<std::uint32_t>(std::toupper(static_cast<int>(sym)));
            } else {
                return;
            }
    }
    keysDown_[sym] = code;
    stage()->queueKey(code, true);
}

void SdlBackend::handleEvent(const SDL_Event& e) {
    auto& s = *stage();
    switch (e.type) {
        case SDL_QUIT:
            app_->exit();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The renderer was recreated: what was made from it is gone or blank.
            draw_->releaseTextures();
            redraw_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    queueResizeIfChanged();
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    redraw_ = true;  // the system may have lost what the window showed
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    s.queueActivate(true);
                    pauseShown_ = false;
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    s.queueActivate(false);
                    pauseShown_ = true;
                    redraw_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEMOTION:
            s.queuePointer(PointerKind::Move, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                s.queuePointer(PointerKind::Move, e.button.x, e.button.y);
                s.queuePointer(PointerKind::Down, e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                s.queuePointer(PointerKind::Up, e.button.x, e.button.y);
            break;
        case SDL_KEYDOWN:
            onKey(e, true);
            break;
        case SDL_KEYUP:
            onKey(e, false);
            break;
        case SDL_TEXTINPUT:
            if (input_->editing()) input_->commit(e.text.text);
            break;
        case SDL_TEXTEDITING:
            if (input_->editing()) input_->compose(e.edit.text);
            break;
        case SDL_TEXTEDITING_EXT:
            if (input_->editing() && e.editExt.text) input_->compose(e.editExt.text);
            SDL_free(e.editExt.text);
            break;
        default:
            break;
    }
}

bool SdlBackend::frame(std::int64_t nowMs) {
    if (app_->exited()) return false;
    pumpEvents();
    if (app_->exited()) return false;
    return platform_->frames->runFrame(nowMs);
}

int SdlBackend::run(int maxFrames) {
    constexpr double kFrameMs = 1000.0 / 60.0;
    const Uint64 start = SDL_GetTicks64();
    std::int64_t k = 0;  // frames since the pace was last set
    Uint64 paceStart = start;
    int ran = 0;
    while (!app_->exited()) {
        const std::int64_t now = static_cast<std::int64_t>(SDL_GetTicks64() - start);
        if (!frame(now)) break;
        ++ran;
        if (afterFrame_) afterFrame_();
        if (maxFrames > 0 && ran >= maxFrames) break;
        ++k;
        const double due = paceStart + k * kFrameMs;
        const double late = static_cast<double>(SDL_GetTicks64()) - due;
        if (late < 0) {
            SDL_Delay(static_cast<Uint32>(-late));
        } else if (late > 250) {
            // Far behind (a stall, a debugger): start the pace again instead of racing.
            paceStart = SDL_GetTicks64();
            k = 0;
        }
    }
    return ran;
}

void SdlBackend::updateCursor() {
    bool hand = false;
    for (auto n = stage()->hovered(); n; n = n->parent()) {
        if (n->useHandCursor()) {
            hand = true;
            break;
        }
    }
    if (hand == handShown_) return;
    handShown_ = hand;
    SDL_SetCursor(hand ? hand_ : arrow_);
}

void SdlBackend::drawFrame() {
    const std::uint64_t changes = DisplayObject::changeCount();
    const double ratio = pixelRatio();
    // The focused entry's caret blinks: its phase is part of what shows.
    const int caret = input_->editing() ? (draw_->caretShows() ? 1 : 0) : -1;
    if (redraw_ || changes != drawnChanges_ || caret != drawnCaret_ || ratio != drawnRatio_) {
        redraw_ = false;
        drawnChanges_ = changes;
        drawnCaret_ = caret;
        drawnRatio_ = ratio;
        draw_->draw(*stage(), ratio);
        if (pauseShown_) drawPauseVeil();
        SDL_RenderPresent(renderer_);
        ++presents_;
    }
    input_->update();
    updateCursor();
}

// The game is paused while the window is in the background; the window, still in sight,
// says so over what it last showed.
void SdlBackend::drawPauseVeil() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, kVeilAlpha);
    SDL_RenderFillRect(renderer_, nullptr);
    const int px = std::max(12, std::min(w, h) / 9);
    const auto& line = text_->line("", px, true, false, "PAUSED");
    if (!line.texture) return;
    SDL_SetTextureColorMod(line.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(line.texture, 255);
    SDL_Rect dst{(w - line.width) / 2, (h - line.height) / 2, line.width, line.height};
    SDL_RenderCopy(renderer_, line.texture, nullptr, &dst);
}

bool SdlBackend::saveScreenshot(const std::string& path, std::string& error) {
    draw_->draw(*stage(), pixelRatio());
    if (pauseShown_) drawPauseVeil();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0;
    if (!ok) error = SDL_GetError();
    if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
        error = IMG_GetError();
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace plat
