/*
 * Stands in for the ads service by writing commands to a list of texts and answering queries from
 * public fields that a test sets. Nothing links the two: cacheInterstitial() is recorded but
 * leaves interstitialReady as it was. Notices reach the program only through notify().
 */
#pragma once
#include <vector>

#include "platform/services/AdsService.h"

namespace plat {

// Keeps the name of every call ("hideBanner", "showBanner 8 0 0", ...); tests raise the
// service's notices with notify().
class RecordingAdsService : public AdsService {
  public:
    std::vector<std::string> calls;
    std::string bannerKey, interstitialKey;
    bool interstitialReady = false;
    Size size;

    void setKeys(const std::string& banner, const std::string& interstitial) override {
        bannerKey = banner;
        interstitialKey = interstitial;
        calls.push_back("setKeys");
    }
    void setListener(std::function<void(Notice)> l) override { listener_ = std::move(l); }
    void showBanner(int position, double x, double y) override {
        calls.push_back("showBanner " + std::to_string(position) + " " + num(x) + " " + num(y));
    }
    void showMediumRectangle(int position) override {
        calls.push_back("showMediumRectangle " + std::to_string(position));
    }
    void hideBanner() override { calls.push_back("hideBanner"); }
    void destroyBanner() override { calls.push_back("destroyBanner"); }
    Size bannerSize() const override { return size; }
    void cacheInterstitial() override { calls.push_back("cacheInterstitial"); }
    bool hasInterstitial() const override { return interstitialReady; }
    void showInterstitial() override { calls.push_back("showInterstitial"); }

    void notify(Notice n) {
        // Without a listener the notice is dropped, not kept for a later one.
        if (listener_) listener_(n);
    }
    bool listening() const { return static_cast<bool>(listener_); }

  private:
    // std::to_string writes six decimals, so 8.5 comes as "8.500000" and is cut to "8.5". The
    // point stops the trimming: 100 becomes "100." and then "100", keeping its own zeros.
    static std::string num(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    std::function<void(Notice)> listener_;
};

}  // namespace plat
