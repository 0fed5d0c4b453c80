#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Platform.h"

namespace plat {

class RecordingAnalytics;
class RecordingApplication;

struct HeadlessOptions {
    double stageWidth = 720;
    double stageHeight = 1280;
    // Shifts the folded millisecond counter, to run a test across its fold.
    std::int64_t counterOriginMs = 0;
    // Null: config/settings.json of the source tree.
    std::shared_ptr<Settings> settings;
    // Null: a Mersenne Twister seeded with `seed`, so runs repeat.
    std::shared_ptr<RandomSource> random;
    std::uint64_t seed = 1;
    // Empty: the default catalogue, or an empty library while it doesn't exist yet.
    std::string artCatalogue;
};

// The whole platform without a window, on a virtual clock: frame k runs at
// floor(k * 1000 / 60) ms. Constructing installs the platform; destroying uninstalls it.
// Input injected here is queued on the stage and delivered in the next frame's step 1;
// one resize to the stage's size is queued at start.
//
// Services with other owners (HTTP, storage, sound, fonts, facts, URLs, ads, purchase,
// Facebook, share sheet, pictures) start empty; fill them with the setters.
class HeadlessBackend {
  public:
    explicit HeadlessBackend(HeadlessOptions options = {});
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    Platform& platform() { return *platform_; }
    const std::shared_ptr<Stage>& stage() const { return platform_->stage; }
    const std::shared_ptr<Scheduler>& scheduler() const { return platform_->scheduler; }
    const std::shared_ptr<TweenService>& tweens() const { return platform_->tweens; }
    const std::shared_ptr<FrameLoop>& frames() const { return platform_->frames; }
    RecordingAnalytics& analytics() { return *analytics_; }
    RecordingApplication& application() { return *application_; }

    // Run frames; both stop once the application has exited. Return the frames run.
    int advanceFrames(int n);
    // Runs every frame due up to now + ms; the clock then reads now + ms.
    int advanceMs(std::int64_t ms);
    std::int64_t nowMs() const { return now_; }
    std::int64_t frameNumber() const { return frame_; }
    static std::int64_t frameTime(std::int64_t k) { return k * 1000 / 60; }

    // Input for the next frame. tap = move there, press, release.
    void tap(double x, double y);
    void press(double x, double y);
    void release(double x, double y);
    void move(double x, double y);
    void key(std::uint32_t code);  // down, then up
    void keyDown(std::uint32_t code);
    void keyUp(std::uint32_t code);
    void activate();
    void deactivate();
    void resize(double width, double height);

    void setHttp(std::shared_ptr<HttpClient> s);
    void setStorage(std::shared_ptr<KeyValueStoreProvider> s);
    void setSound(std::shared_ptr<SoundSystem> s);
    void setFonts(std::shared_ptr<FontRegistry> s);
    void setFacts(std::shared_ptr<RuntimeFacts> s);
    void setUrls(std::shared_ptr<UrlOpener> s);
    void setAds(std::shared_ptr<AdsService> s);
    void setPurchase(std::shared_ptr<PurchaseService> s);
    void setFacebook(std::shared_ptr<FacebookService> s);
    void setShare(std::shared_ptr<ShareSheet> s);
    void setPictures(std::shared_ptr<PictureLoader> s);
    void setAnalytics(std::shared_ptr<AnalyticsService> s);

  private:
    bool runNextFrame();

    std::shared_ptr<Platform> platform_;
    std::shared_ptr<RecordingAnalytics> analytics_;
    std::shared_ptr<RecordingApplication> application_;
    std::int64_t frame_ = 0;
    std::int64_t now_ = 0;
};

}  // namespace plat
