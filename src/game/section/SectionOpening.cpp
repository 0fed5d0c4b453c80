/*
 * Shows the splash, then runs the start-up requests in turn: version, sign-in, tables, store
 * products and store key. A step sends through fnSend; its reply handler calls fnReplied, checks
 * the result and starts the next step, so a bad result ends the chain. Until its reply a step
 * stays registered for the reconnect event, which repeats it. Results for later screens go into
 * GameConfig. The start tap is armed once the tables are in, so the chain may run on after fnExit,
 * and handlers that touch the display check m_bExited or the pointers.
 */
#include "section/SectionOpening.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "Enum/EnumDevice.h"
#include "Enum/EnumMsg.h"
#include "GameConfig.h"
#include "Protocol.h"
#include "SessionManager.h"
#include "event/GameEvent.h"
#include "event/GameMessageEvent.h"
#include "handler/QXZSoundHandler.h"
#include "lib/QXZModeCheck.h"
#include "lib/TxtLangTransfer.h"
#include "lib/VersionNumber.h"
#include "lib/net/NetEvent.h"
#include "lib/net/NetPacket.h"
#include "model/GameTableList.h"
#include "model/IAPKey.h"
#include "model/IAPProductInfo.h"
#include "model/PlayerInfo.h"
#include "model/VersionInfo.h"
#include "platform/core/Platform.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Rect.h"
#include "platform/display/TextField.h"
#include "platform/services/UrlOpener.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenService.h"
#include "ui/ErrorMessagePanel.h"
#include "ui/NicknamePanel.h"
#include "util/AdmobController.h"
#include "util/EventManager.h"
#include "util/GameBus.h"
#include "util/LocalSaver.h"
#include "util/Purchase.h"
#include "util/SessionToken.h"
#include "util/UUID.h"

namespace {

constexpr double kBottomLineY = 1240;
constexpr double kNicknameY = 100;
// Centred on 360 by fnResize, the white spans -90 to 810 at offset 0.
constexpr double kSplashWhiteWidth = 900;

std::shared_ptr<plat::TextField> makeInfoField(const std::string& name) {
    auto field = plat::create<plat::TextField>();
    field->setName(name);
    plat::TextFormat format;
    format.size = 30;
    format.color = 0x808080;
    field->setDefaultTextFormat(format);
    field->setAutoSize(plat::TextAutoSize::Left);
    field->setSelectable(false);
    field->setMouseEnabled(false);  // taps reach the background beneath
    return field;
}

// The first three dot-separated parts as integers; a missing or unreadable part is 0.
std::array<std::int64_t, 3> versionParts(const std::string& text) {
    // Parts that aren't reached keep this 0: "1.2.10" gives {1, 2, 10}, "2" gives {2, 0, 0}, and a
    // fourth part is ignored.
    std::array<std::int64_t, 3> parts{0, 0, 0};
    std::size_t start = 0;
    for (std::size_t i = 0; i < parts.size() && start <= text.size(); ++i) {
        std::size_t end = text.find('.', start);
        if (end == std::string::npos) end = text.size();
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        std::int64_t value = 0;
        auto [p, ec] = std::from_chars(first, last, value);
        // from_chars stops at the first character it can't use, so p == last demands that the
        // whole part was read: "3b" counts as 0, not 3. A number too large for the type sets ec
        // and becomes 0 as well.
        parts[i] = (ec == std::errc() && p == last && first != last) ? value : 0;
        if (end == text.size()) break;
        start = end + 1;
    }
    return parts;
}

bool isWebAddress(const std::string& url) {
    std::string scheme = url.substr(0, std::min<std::size_t>(url.size(), 8));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0;
}

}  // namespace

// std::array compares element by element from the left, so 1.10.0 is newer than 1.9.9, where
// comparing the texts would say the opposite. 1.2 and 1.2.0 are equal, hence not newer, and an
// empty server version reads as 0.0.0 and forces no update.
bool SectionOpening::fnIsNewerVersion(const std::string& server, const std::string& app) {
    return versionParts(server) > versionParts(app);
}

void SectionOpening::construct() {
    QXZSectionBase::construct();
    auto& art = *plat::platform().art;

    // 1. The parts, bottom to top.
    m_mcBg = art.createAs<plat::Clip>("Poker_Opening_Bg");
    m_mcBg->setName("bg");
    addChild(m_mcBg);
    m_txtVersion = makeInfoField("txt_version");
    m_txtVersion->setY(kBottomLineY);
    addChild(m_txtVersion);
    m_txtUUID = makeInfoField("txt_uuid");
    m_txtUUID->setPosition(5, kBottomLineY);
    addChild(m_txtUUID);
    m_coNickname = plat::create<NicknamePanel>();
    m_coNickname->setName("nickname");
    m_coNickname->setY(kNicknameY);
    addChild(m_coNickname);
    m_spSplash = plat::create<plat::Container>();
    m_spSplash->setName("splash");
    m_spSplashWhite = std::make_shared<plat::Rect>(kSplashWhiteWidth, 1280, 0xffffff, 1);
    m_spSplashWhite->setName("white");
    m_spSplash->addChild(m_spSplashWhite);
    m_mcSplash = art.create("Quenbo_Spalsh");
    m_mcSplash->setName("splash_clip");
    m_spSplash->addChild(m_mcSplash);
    // Added last, so that the splash covers the parts beneath until fnAfterSplash empties it.
    addChild(m_spSplash);

    // 2. The app's version.
    m_txtVersion->setText("v" + VersionNumber::fnGetVersionNumber());

    // 3. The device identifier: a new one on the first run (also when the store lost it).
    auto& store = LocalSaver::instance();
    std::optional<std::string> stored;
    // A stored UUID counts only while FIRST_SIGN_IN is set; without the flag a new one is made
    // even if an old text remains.
    if (store.getValue("FIRST_SIGN_IN")) stored = store.getText("UUID");
    std::string id;
    if (stored && !stored->empty()) {
        id = *stored;
    } else {
        // Read again in fnLogin, where it brings up the nickname panel.
        GameConfig::first_sign_in = true;
        id = UUID::instance().gen();
    }
    GameConfig::UUID(id);
    m_txtUUID->setText("ID:" + id);

    // 4. Hidden until they are wanted; the start text takes no taps.
    m_coNickname->setVisible(false);
    m_mcStartText = m_mcBg->getChildByNameAs<plat::Clip>("txt_msg");
    // Looked up by name inside the background art, so it can be null; the later uses check for
    // that.
    if (m_mcStartText) {
        m_mcStartText->setVisible(false);
        m_mcStartText->setMouseEnabled(false);
        m_mcStartText->setMouseChildren(false);
        if (auto inner = m_mcStartText->getChildByNameAs<plat::TextField>("txt_msg")) {
            inner->setText(TxtLangTransfer::PRESS_SCRREN_START_GAME());
        }
    }

    // 5. The splash starts once the screen shows.
    addEventListener(plat::Event::ADDED_TO_STAGE,
                     plat::listener(this, &SectionOpening::onAddedToStage));
}

// The null checks matter because fnExit resets these pointers. The white is placed by its left
// edge, hence minus 450, while the version label moves by twice the offset: with x = 40 it stands
// at 680 and the background at 400.
void SectionOpening::fnResize() {
    const double x = GameConfig::object_adjuct_position_x;
    if (m_mcBg) m_mcBg->setX(360 + x);
    if (m_coNickname) m_coNickname->setX(360 + x);
    if (m_mcSplash) m_mcSplash->setX(360 + x);
    if (m_spSplashWhite) m_spSplashWhite->setX(360 + x - kSplashWhiteWidth / 2);
    if (m_txtVersion) m_txtVersion->setX(600 + 2 * x);
}

// Runs once, as it removes its own listener. Debug builds and iOS skip the wait and the fade and
// start the chain directly.
void SectionOpening::onAddedToStage(plat::Event&) {
    removeEventListener(plat::Event::ADDED_TO_STAGE,
                        plat::listener(this, &SectionOpening::onAddedToStage));
    if (QXZModeCheck::isDebugBuild() || GameConfig::DEVICE() == EnumDevice::IOS) {
        fnAfterSplash();
        return;
    }
    m_splashTimer = plat::platform().scheduler->setTimeout(
        plat::bind(this, &SectionOpening::fnSplashFade), SPLASH_MS);
}

void SectionOpening::fnSplashFade() {
    m_splashTimer = 0;
    plat::platform().tweens->to(m_mcSplash, SPLASH_FADE_MS, {{"alpha", 0}},
                                plat::TweenOptions()
                                    .ease("easeOutQuart")
                                    .onComplete(plat::bind(this, &SectionOpening::fnAfterSplash)));
}

// Leaving during the splash stops the start-up before its first request. The session has to be
// initialised before fnVersion sends anything.
void SectionOpening::fnAfterSplash() {
    if (m_bExited) return;
    m_spSplash->removeChildren();
    SessionManager::instance().init(GameConfig::SERVER_URL,
                                    plat::platform().settings->text("CIPHER_KEY"),
                                    GameConfig::SESSION_TIME);
    // The steps take an event because the bus calls them on reconnect; a direct call passes one
    // whose content is not read.
    plat::Event start("start");
    fnVersion(start);
}

// The retry convention: registered for a retry and the loading overlay up until a reply.
void SectionOpening::fnSend(Step step, std::int32_t protocol, NetParams params, Reply reply) {
    // Registered before the request goes out, so the step can be repeated however soon a failure
    // comes. The reply handler must pass the same step to fnReplied, or a later reconnect event
    // would run it again.
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT, plat::listener(this, step));
    GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    SessionManager::instance().request(protocol, std::move(params), plat::bind(this, reply),
                                       plat::bind(this, &SectionOpening::onFailure));
}

void SectionOpening::fnReplied(Step step) {
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT, plat::listener(this, step));
    GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
}

// Leaves the step registered and the chain where it is, so the reconnect event can repeat the
// request. The trace gives the size of the text, not its content.
void SectionOpening::onFailure(NetEvent& e) {
    // The reconnect panel has already answered the player.
    plat::trace("SectionOpening: route " + std::to_string(e.protocol) + " failed (" + e.type() +
                ", " + std::to_string(e.text().size()) + " bytes)");
}

void SectionOpening::fnError(const std::string& text) {
    ErrorMessagePanel::fnPost(text);
}

std::string SectionOpening::fnToken() const {
    return SessionToken::fnOfPlayer();
}

// 1. Version.
void SectionOpening::fnVersion(plat::Event&) {
    fnSend(&SectionOpening::fnVersion, Protocol::VERSION,
           {{"os", GameConfig::DEVICE()}, {"language", GameConfig::server_Language()}},
           &SectionOpening::onVersion);
}

void SectionOpening::onVersion(NetEvent& e) {
    fnReplied(&SectionOpening::fnVersion);
    // The text is parsed first for the result code; VersionInfo is built from it only when the
    // code is 1.
    const NetPacket packet(JsonValue(e.text()));
    if (packet.result != 1) {
        fnError("onSignin " + std::to_string(packet.result));
        return;
    }
    m_versionInfo = std::make_shared<VersionInfo>(JsonValue(e.text()));
    const auto& version = *m_versionInfo->version;
    if (fnIsNewerVersion(version.value.value_or(""), VersionNumber::fnGetVersionNumber())) {
        // Only the notice remains: the chain stops for this run.
        GameMessageEvent notice(GameMessageEvent::MESSAGE_EVENT);
        notice.m_strType = EnumMsg::MSG_TYPE_OK;
        notice.m_strMsg = version.message.value_or("");
        notice.m_callOkFn = plat::bind(this, &SectionOpening::fnOpenUpdatePage);
        EventManager::instance().trigger(notice);
        return;
    }
    fnLogin();
}

void SectionOpening::fnOpenUpdatePage() {
    // Read when the player taps OK, which is why the reply is kept as a member. The tests below
    // run left to right, so open isn't called unless the opener exists and the address has passed.
    const std::string url =
        m_versionInfo ? m_versionInfo->version->url.value_or("") : std::string();
    auto urls = plat::platform().urls;
    // The address comes from the server: only a web page is opened.
    if (!urls || !isWebAddress(url) || !urls->open(url)) {
        plat::trace("SectionOpening: the update address is not an http or https address");
    }
}

// 2. Login: the nickname panel on the first run, else straight to the sign-in.
void SectionOpening::fnLogin() {
    if (m_mcSplash) m_mcSplash->setVisible(false);
    AdmobController::instance()->hideBanner();
    // If the screen has gone there is no panel to ask with, so the sign-in goes ahead without it.
    if (GameConfig::first_sign_in && m_coNickname && !m_bExited) {
        m_coNickname->addEventListener(GameEvent::GAME_EVENT,
                                       plat::listener(this, &SectionOpening::onNicknameEvent));
        m_coNickname->fnDisplayPanel();
        return;
    }
    plat::Event start("start");
    fnSignin(start);
}

void SectionOpening::onNicknameEvent(plat::Event& e) {
    auto* event = dynamic_cast<GameEvent*>(&e);
    // Game events from the panel with another detail are ignored. The listener goes before the
    // sign-in, so a repeated event can't send a second request.
    if (!event || event->detail() != GameEvent::GAME_SIGNIN_EVENT) return;
    m_coNickname->removeEventListener(GameEvent::GAME_EVENT,
                                      plat::listener(this, &SectionOpening::onNicknameEvent));
    fnSignin(e);
}

// 3. Sign-in.
void SectionOpening::fnSignin(plat::Event&) {
    if (m_coNickname) m_coNickname->setVisible(false);
    fnSend(&SectionOpening::fnSignin, Protocol::USER_SIGNIN,
           {{"uuid", GameConfig::UUID()},
            {"device", GameConfig::DEVICE()},
            {"version", VersionNumber::fnGetVersionNumber()}},
           &SectionOpening::onSignin);
}

void SectionOpening::onSignin(NetEvent& e) {
    fnReplied(&SectionOpening::fnSignin);
    const NetPacket packet(JsonValue(e.text()));
    if (packet.result != 1) {
        fnError("onSignin " + std::to_string(packet.result));
        return;
    }
    auto player = std::make_shared<PlayerInfo>(JsonValue(e.text()));
    // Stored before boardcast and the next step, so that code reading the player from GameConfig
    // finds the new one.
    GameConfig::game_playerInfo = player;
    player->boardcast();
    GameConfig::game_playerRecord(player->player_record());
    plat::Event next("next");
    fnTableList(next);
}

// 4. Tables; the start tap is armed from here on.
void SectionOpening::fnTableList(plat::Event&) {
    // fnToken is called on every run of the step, so a retry sends the token as it is then.
    fnSend(&SectionOpening::fnTableList, Protocol::GAME_TABLE, {{"token", fnToken()}},
           &SectionOpening::onTableList);
}

void SectionOpening::onTableList(NetEvent& e) {
    fnReplied(&SectionOpening::fnTableList);
    const GameTableList list(JsonValue(e.text()));
    if (list.result != 1) {
        fnError("onRecvTB " + e.text());
        return;
    }
    // Stored before the tap is armed, so the next screens find the tables. Products and the store
    // key may still be on their way when the player starts.
    GameConfig::game_tableList =
        std::make_shared<std::vector<std::shared_ptr<GameTable>>>(list.table);
    if (!m_bExited && m_mcBg) {
        if (m_mcStartText) m_mcStartText->setVisible(true);
        m_mcBg->addEventListener(plat::MouseEvent::CLICK,
                                 plat::listener(this, &SectionOpening::onStartTap));
    }
    plat::Event next("next");
    fnIAPProduct(next);
}

// 5. Store products; another code ends the chain without a word.
void SectionOpening::fnIAPProduct(plat::Event&) {
    fnSend(&SectionOpening::fnIAPProduct, Protocol::IAP_PRODUCT, {{"token", fnToken()}},
           &SectionOpening::onIAPProduct);
}

void SectionOpening::onIAPProduct(NetEvent& e) {
    fnReplied(&SectionOpening::fnIAPProduct);
    const NetPacket packet(JsonValue(e.text()));
    if (packet.result != 1) {
        plat::trace("SectionOpening: store products answered " + std::to_string(packet.result));
        return;
    }
    GameConfig::game_iapProductInfo = std::make_shared<IAPProductInfo>(JsonValue(e.text()));
    plat::Event next("next");
    fnIAPKey(next);
}

// 6. Store key: the end of start-up.
void SectionOpening::fnIAPKey(plat::Event&) {
    fnSend(&SectionOpening::fnIAPKey, Protocol::IAP_KEY,
           {{"token", fnToken()}, {"app_id", GameConfig::APP_ID}}, &SectionOpening::onIAPKey);
}

void SectionOpening::onIAPKey(NetEvent& e) {
    fnReplied(&SectionOpening::fnIAPKey);
    const NetPacket packet(JsonValue(e.text()));
    if (packet.result != 1) {
        plat::trace("SectionOpening: the store key answered " + std::to_string(packet.result));
        return;
    }
    GameConfig::game_iapKey = std::make_shared<IAPKey>(JsonValue(e.text()));
    Purchase::instance()->init(GameConfig::game_iapKey->publicKey.value_or(""));
    // Triggered even after the screen has gone, as it reports that the data is in; the blink needs
    // the screen.
    GameBus::fnTrigger(GameEvent::GAME_OPENING_LOAD_COMPLETE);
    if (!m_bExited) fnBlinkOut();
}

// Dims the start text to 0.1 and hands over to fnBlinkIn, which brings it back to 1 and returns
// here, until the exit flag is set or the text is gone. Steady text means the tables are in,
// blinking text that the chain is complete.
void SectionOpening::fnBlinkOut() {
    if (m_bExited || !m_mcStartText) return;
    plat::platform().tweens->to(m_mcStartText, BLINK_MS, {{"alpha", 0.1}},
                                plat::TweenOptions().ease("linear").onComplete(
                                    plat::bind(this, &SectionOpening::fnBlinkIn)));
}

void SectionOpening::fnBlinkIn() {
    if (m_bExited || !m_mcStartText) return;
    plat::platform().tweens->to(m_mcStartText, BLINK_MS, {{"alpha", 1}},
                                plat::TweenOptions().ease("linear").onComplete(
                                    plat::bind(this, &SectionOpening::fnBlinkOut)));
}

void SectionOpening::onStartTap(plat::Event&) {
    // Removed first, so a quick second tap doesn't dispatch the event twice.
    if (m_mcBg) {
        m_mcBg->removeEventListener(plat::MouseEvent::CLICK,
                                    plat::listener(this, &SectionOpening::onStartTap));
    }
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound206();
    GameEvent next(GameEvent::GAME_EVENT, GameEvent::GAME_NEXT_SECTION_EVENT);
    dispatchEvent(next);
}

void SectionOpening::fnExit() {
    QXZSectionBase::fnExit();
    // Set early so that replies and tween completions arriving from now on leave the display
    // alone. Step registrations on the bus are not removed, because the chain may still need its
    // retry.
    m_bExited = true;
    removeEventListener(plat::Event::ADDED_TO_STAGE,
                        plat::listener(this, &SectionOpening::onAddedToStage));
    if (m_splashTimer) plat::platform().scheduler->clearTimeout(m_splashTimer);
    m_splashTimer = 0;
    auto tweens = plat::platform().tweens;
    // Tweens are killed while the pointers are still held, since the raw pointer identifies the
    // target.
    if (m_mcSplash) tweens->killTweensOf(m_mcSplash.get());
    if (m_mcStartText) tweens->killTweensOf(m_mcStartText.get());
    if (m_mcBg) {
        m_mcBg->removeEventListener(plat::MouseEvent::CLICK,
                                    plat::listener(this, &SectionOpening::onStartTap));
    }
    if (m_coNickname) {
        m_coNickname->removeEventListener(GameEvent::GAME_EVENT,
                                          plat::listener(this, &SectionOpening::onNicknameEvent));
        m_coNickname->fnDestory();
    }
    removeChildren();
    // The chain may run on; what the screen showed goes now.
    m_mcBg.reset();
    m_mcStartText.reset();
    m_txtVersion.reset();
    m_txtUUID.reset();
    m_coNickname.reset();
    m_spSplash.reset();
    m_spSplashWhite.reset();
    m_mcSplash.reset();
}
