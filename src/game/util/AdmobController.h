#pragma once
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/services/AdsService.h"

// Wrapper of the advertising service. The app only hides the banner, which works without
// init(). With init() done it dispatches on itself TAP_BANNER and TAP_INTERSTITAL when an
// advertisement takes the player out of the app, and BANNER_SIZE_CONFIRM once the first
// banner's size is known.
class AdmobController : public plat::EventDispatcher {
    // Explicit, so that only the class can make one: outside code can't write "{}".
    struct Token {
        explicit Token() = default;
    };

  public:
    static constexpr const char* TAP_BANNER = "TAP_BANNER";
    static constexpr const char* TAP_INTERSTITAL = "TAP_INTERSTITAL";
    static constexpr const char* BANNER_SIZE_CONFIRM = "BANNER_SIZE_CONFIRM";
    static constexpr int BANNER_POSITION = 8;
    static constexpr int MEDIUM_POSITION = 5;

    explicit AdmobController(Token) {}
    static std::shared_ptr<AdmobController> instance();

    void init(const std::string& bannerKey, const std::string& interstitialKey, bool ios);
    void showBanner(double x, double y);
    void ShowMedium();
    void hideBanner();
    bool hasInterstital();
    void cacheInterstitial();
    void showInterstitial();
    plat::AdsService::Size bannerSize();
    void destroy();

  private:
    void onNotice(plat::AdsService::Notice notice);
    void dispatch(const char* type);

    bool ios_ = false;
    bool sizeConfirmed_ = false;
    bool bannerShown_ = false;
    bool hiddenForInterstitial_ = false;
    double bannerX_ = 0, bannerY_ = 0;
};
