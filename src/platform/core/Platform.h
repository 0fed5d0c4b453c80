#pragma once
#include <memory>
#include <stdexcept>

namespace plat {

class Stage;
class Scheduler;
class TweenService;
class RandomSource;
class ArtLibrary;
class Settings;
class HttpClient;
class KeyValueStoreProvider;
class SoundSystem;
class FontRegistry;
class RuntimeFacts;
class UrlOpener;
class AnalyticsService;
class AdsService;
class PurchaseService;
class FacebookService;
class ShareSheet;
class PictureLoader;
class Application;
class FrameLoop;

// The services the game stands on. A backend (headless or desktop) fills the slots and
// installs the set; game code reaches them through plat::platform().
struct Platform {
    std::shared_ptr<Settings> settings;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Scheduler> scheduler;  // millisecond counter, timers, delayed calls
    std::shared_ptr<TweenService> tweens;
    std::shared_ptr<RandomSource> random;
    std::shared_ptr<ArtLibrary> art;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<KeyValueStoreProvider> storage;
    std::shared_ptr<SoundSystem> sound;
    std::shared_ptr<FontRegistry> fonts;
    std::shared_ptr<RuntimeFacts> facts;
    std::shared_ptr<UrlOpener> urls;
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<AdsService> ads;
    std::shared_ptr<PurchaseService> purchase;
    std::shared_ptr<FacebookService> facebook;
    std::shared_ptr<ShareSheet> share;
    std::shared_ptr<PictureLoader> pictures;
    std::shared_ptr<Application> app;  // exit of the application
    std::shared_ptr<FrameLoop> frames;
};

// The installed set; throws std::logic_error when none is installed.
Platform& platform();
bool hasPlatform();
void installPlatform(std::shared_ptr<Platform> p);
void uninstallPlatform();

}  // namespace plat
