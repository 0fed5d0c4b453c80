#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;
union SDL_Event;

namespace plat {

class DesktopFacebookDialog;

class DesktopApplication;
class SdlRenderer;
class SdlTextCache;
class SdlTextMeasure;
class SdlTextInput;

// SDL could not give a window: no display, no video driver. The message says what to do.
class SdlUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct SdlBackendOptions {
    std::shared_ptr<Settings> settings;  // required
    int windowWidth = 450;
    int windowHeight = 800;
    std::string title = "Quenbo";
    bool hidden = false;            // make the window without showing it (scripted runs)
    bool softwareRenderer = false;  // SDL's software renderer whatever the environment says
    bool sound = true;              // false: silent, no audio device is opened
    std::string artCatalogue;       // empty: ArtLibrary::defaultPath()
    bool artLabels = false;         // art names, frames and button states on screen (testers);
                                    // also on by the setting ART_LABELS
    // Services in place of the desktop's own (tests put in-process ones here).
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<KeyValueStoreProvider> storage;
    std::shared_ptr<RuntimeFacts> facts;
    std::shared_ptr<RandomSource> random;
};

// The desktop platform: one SDL window, its input, SDL_ttf text, SDL_mixer sound and the
// desktop services. Constructing opens the window and installs the platform; destroying
// uninstalls it and closes the window.
//
// A frame: SDL's events become stage input (pointer, keys, text, focus, resize, quit), then
// the frame loop runs in its fixed order with the draw as its last step. The draw and the
// present are skipped while nothing drawn changed since the last present (the display
// tree's change count, the entry's caret and the window), so a still screen costs little.
//
// Stage units are window units: the stage is the window's size, and on a high-density
// screen the renderer scales them to pixels. Mouse buttons act as touches.
class SdlBackend {
  public:
    explicit SdlBackend(SdlBackendOptions options);  // throws SdlUnavailable
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Platform& platform() { return *platform_; }
    const std::shared_ptr<Stage>& stage() const { return platform_->stage; }

    // Frames in real time, 60 a second, until the application exits or maxFrames (when
    // above 0) have run. Returns the frames run.
    int run(int maxFrames = 0);
    // Called after every frame of run(), outside the frame loop (scripted runs use it).
    void setAfterFrame(std::function<void()> f) { afterFrame_ = std::move(f); }
    // One frame at nowMs (milliseconds since start), after SDL's pending events; false once
    // the application has exited. Tests step time with it.
    bool frame(std::int64_t nowMs);
    void pumpEvents();
    void handleEvent(const SDL_Event& event);

    // Sets the window's size; the stage hears it in the next frame.
    void resizeWindow(int width, int height);
    std::pair<int, int> windowSize() const;
    double pixelRatio() const;

    // Frames that drew and presented; a still screen adds none.
    std::uint64_t presentCount() const { return presents_; }
    // The next frame draws even if nothing changed.
    void redraw() { redraw_ = true; }

    // Whether the window shows the pause veil: from losing the focus until it comes back.
    bool pauseShown() const { return pauseShown_; }
    static constexpr int kVeilAlpha = 150;  // of 255, black over the screen

    // The measure text fields lay out by while this backend is up.
    const std::shared_ptr<SdlTextMeasure>& textMeasure() const { return measure_; }

    // Draws the stage as it is now and writes the picture as PNG.
    bool saveScreenshot(const std::string& path, std::string& error);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    SdlRenderer& renderer() { return *draw_; }
    const std::shared_ptr<SdlTextInput>& textInput() const { return input_; }
    DesktopApplication& application() { return *app_; }

    // The message for a machine without a display.
    static std::string noDisplayMessage(const std::string& sdlError);

  private:
    void drawFrame();
    void drawPauseVeil();
    void updateCursor();
    void queueResizeIfChanged();
    void onKey(const SDL_Event& e, bool down);

    std::shared_ptr<Platform> platform_;
    std::shared_ptr<DesktopApplication> app_;
    std::shared_ptr<SdlTextInput> input_;
    std::shared_ptr<DesktopFacebookDialog> facebookDialog_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    std::unique_ptr<SdlTextCache> text_;
    std::shared_ptr<SdlTextMeasure> measure_;
    std::unique_ptr<SdlRenderer> draw_;
    std::pair<int, int> queuedSize_{-1, -1};
    std::map<int, std::uint32_t> keysDown_;  // SDL key -> the stage key code it went as
    std::function<void()> afterFrame_;
    bool ttf_ = false, img_ = false;
    // What the last present showed, to tell whether a frame has anything new.
    bool redraw_ = true;
    std::uint64_t drawnChanges_ = 0;
    int drawnCaret_ = -1;
    double drawnRatio_ = 0;
    std::uint64_t presents_ = 0;
    bool pauseShown_ = false;
};

}  // namespace plat
