#pragma once
#include <functional>
#include <string>

namespace plat {

// The advertising service. The game only ever hides the banner; the rest is the service's
// whole surface so that its wrapper stays thin.
class AdsService {
  public:
    enum class Notice {
        BannerTapped,        // a banner took the player out of the app
        InterstitialTapped,  // an interstitial did
        BannerSizeKnown,     // the first banner's size is known
        InterstitialShown,
        InterstitialClosed,
    };
    struct Size {
        double width = 0, height = 0;
    };

    virtual ~AdsService() = default;
    virtual void setKeys(const std::string& bannerKey, const std::string& interstitialKey) = 0;
    virtual void setListener(std::function<void(Notice)> listener) = 0;
    // position: the service's position code; x, y for a placed banner.
    virtual void showBanner(int position, double x, double y) = 0;
    virtual void showMediumRectangle(int position) = 0;
    virtual void hideBanner() = 0;
    virtual void destroyBanner() = 0;
    virtual Size bannerSize() const = 0;
    virtual void cacheInterstitial() = 0;
    virtual bool hasInterstitial() const = 0;
    virtual void showInterstitial() = 0;
};

}  // namespace plat
