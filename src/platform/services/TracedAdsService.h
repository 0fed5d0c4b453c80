#pragma once
#include "platform/services/AdsService.h"

namespace plat {

// The desktop has no advertising: every request is a trace line, nothing ever shows.
class TracedAdsService : public AdsService {
  public:
    void setKeys(const std::string& bannerKey, const std::string& interstitialKey) override;
    void setListener(std::function<void(Notice)> listener) override;
    void showBanner(int position, double x, double y) override;
    void showMediumRectangle(int position) override;
    void hideBanner() override;
    void destroyBanner() override;
    Size bannerSize() const override { return {}; }
    void cacheInterstitial() override;
    bool hasInterstitial() const override { return false; }
    void showInterstitial() override;
};

}  // namespace plat
