/*
 * Builds a platform whose time moves only when frames are asked for, installs it, and drives it.
 * advanceFrames() and advanceMs() both go through runNextFrame(), which works out the next frame's
 * time from the frame number and hands it to the frame loop. Input goes to the stage, and the
 * setters write straight into the shared Platform. frame_ fixes when the next frame is due, while
 * now_ can run ahead of the last frame's time.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/backend/headless/RecordingAnalytics.h"
#include "platform/backend/headless/RecordingApplication.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SeededRandom.h"
#include "platform/core/Settings.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenService.h"

namespace plat {

namespace {
std::shared_ptr<ArtLibrary> makeArt(const std::string& path) {
    if (!path.empty()) return std::make_shared<ArtLibrary>(path);
    // The catalogue grows with the screens; until it exists an empty library stands in,
    // unless a file was named through the environment.
    const std::string def = ArtLibrary::defaultPath();
    const char* named = std::getenv("QUENBO_ART");
    std::error_code ec;
    // With the variable set, def is loaded without checking that it exists. The error_code
    // overload makes a failed check count as a missing file instead of throwing.
    if ((named && *named) || std::filesystem::exists(def, ec)) {
        return std::make_shared<ArtLibrary>(def);
    }
    return std::make_shared<ArtLibrary>();
}
}  // namespace

HeadlessBackend::HeadlessBackend(HeadlessOptions options)
    : platform_(std::make_shared<Platform>()) {
    Platform& p = *platform_;
    p.settings = options.settings ? options.settings : Settings::load(Settings::sourceTreeFile());
    p.stage = create<Stage>(options.stageWidth, options.stageHeight);
    p.stage->resize(options.stageWidth, options.stageHeight);
    p.scheduler = std::make_shared<Scheduler>(options.counterOriginMs);
    p.tweens = std::make_shared<TweenService>();
    // A weak pointer, so that the tween clock doesn't keep the scheduler alive; once the scheduler
    // is gone the clock reads 0.
    std::weak_ptr<Scheduler> clock = p.scheduler;
    p.tweens->setClock([clock] {
        auto s = clock.lock();
        return s ? s->nowMs() : 0;
    });
    p.random = options.random ? options.random : std::make_shared<SeededRandom>(options.seed);
    p.art = makeArt(options.artCatalogue);
    analytics_ = std::make_shared<RecordingAnalytics>();
    application_ = std::make_shared<RecordingApplication>();
    p.analytics = analytics_;
    p.app = application_;
    p.frames = std::make_shared<FrameLoop>();
    // Last, so that anything looking up the installed platform finds the services above in place.
    installPlatform(platform_);
}

HeadlessBackend::~HeadlessBackend() {
    // Let go of what the program holds while the platform is still installed, so that
    // destructors which reach for a service still find one.
    Platform& p = *platform_;
    if (p.frames) p.frames->clear();
    if (p.tweens) p.tweens->killAll();
    if (p.scheduler) p.scheduler->clear();
    p.stage.reset();
    // Another platform may have been installed since; only this backend's own is taken down.
    if (hasPlatform() && &plat::platform() == platform_.get()) uninstallPlatform();
}

bool HeadlessBackend::runNextFrame() {
    if (application_->exited()) return false;
    const std::int64_t t = frameTime(frame_ + 1);
    ++frame_;
    // The clock never goes back: when runFrame() stops advanceMs() early, now_ may already lie
    // past the next frame's time.
    if (t > now_) now_ = t;
    return platform_->frames->runFrame(t);
}

int HeadlessBackend::advanceFrames(int n) {
    int ran = 0;
    for (int i = 0; i < n; ++i) {
        // A frame for which runFrame() returns false ends the run and isn't counted, though frame_
        // has moved past it.
        if (!runNextFrame()) break;
        ++ran;
    }
    return ran;
}

// Frames are due at 16, 33, 50 and 66 ms, so from the start advanceMs(50) runs three. A following
// advanceMs(10) runs none and leaves the clock at 60; the next one reaches 70 and runs the fourth,
// so short steps add up. A negative ms counts as 0.
int HeadlessBackend::advanceMs(std::int64_t ms) {
    const std::int64_t target = now_ + (ms > 0 ? ms : 0);
    int ran = 0;
    while (frameTime(frame_ + 1) <= target) {
        if (!runNextFrame()) break;
        ++ran;
    }
    // After an exit the clock stays where the last frame left it.
    if (!application_->exited()) now_ = target;
    return ran;
}

void HeadlessBackend::tap(double x, double y) {
    stage()->queueTap(x, y);
}
void HeadlessBackend::press(double x, double y) {
    stage()->queuePointer(PointerKind::Down, x, y);
}
void HeadlessBackend::release(double x, double y) {
    stage()->queuePointer(PointerKind::Up, x, y);
}
void HeadlessBackend::move(double x, double y) {
    stage()->queuePointer(PointerKind::Move, x, y);
}
void HeadlessBackend::key(std::uint32_t code) {
    keyDown(code);
    keyUp(code);
}
void HeadlessBackend::keyDown(std::uint32_t code) {
    stage()->queueKey(code, true);
}
void HeadlessBackend::keyUp(std::uint32_t code) {
    stage()->queueKey(code, false);
}
void HeadlessBackend::activate() {
    stage()->queueActivate(true);
}
void HeadlessBackend::deactivate() {
    stage()->queueActivate(false);
}
void HeadlessBackend::resize(double width, double height) {
    stage()->resize(width, height);
}

// Swaps the platform's pointer at once, as the setters below do; null empties the slot.
void HeadlessBackend::setHttp(std::shared_ptr<HttpClient> s) {
    platform_->http = std::move(s);
}
void HeadlessBackend::setStorage(std::shared_ptr<KeyValueStoreProvider> s) {
    platform_->storage = std::move(s);
}
void HeadlessBackend::setSound(std::shared_ptr<SoundSystem> s) {
    platform_->sound = std::move(s);
}
void HeadlessBackend::setFonts(std::shared_ptr<FontRegistry> s) {
    platform_->fonts = std::move(s);
}
void HeadlessBackend::setFacts(std::shared_ptr<RuntimeFacts> s) {
    platform_->facts = std::move(s);
}
void HeadlessBackend::setUrls(std::shared_ptr<UrlOpener> s) {
    platform_->urls = std::move(s);
}
void HeadlessBackend::setAds(std::shared_ptr<AdsService> s) {
    platform_->ads = std::move(s);
}
void HeadlessBackend::setPurchase(std::shared_ptr<PurchaseService> s) {
    platform_->purchase = std::move(s);
}
void HeadlessBackend::setFacebook(std::shared_ptr<FacebookService> s) {
    platform_->facebook = std::move(s);
}
void HeadlessBackend::setShare(std::shared_ptr<ShareSheet> s) {
    platform_->share = std::move(s);
}
void HeadlessBackend::setPictures(std::shared_ptr<PictureLoader> s) {
    platform_->pictures = std::move(s);
}
// Changes only the platform's service: analytics() still returns the recorder made in the
// constructor.
void HeadlessBackend::setAnalytics(std::shared_ptr<AnalyticsService> s) {
    platform_->analytics = std::move(s);
}

}  // namespace plat
