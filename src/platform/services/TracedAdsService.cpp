#include "platform/services/TracedAdsService.h"

#include "platform/core/Trace.h"

namespace plat {

void TracedAdsService::setKeys(const std::string&, const std::string&) {
    trace("Ads: keys set (no advertising on this platform)");
}
void TracedAdsService::setListener(std::function<void(Notice)>) {}
void TracedAdsService::showBanner(int position, double x, double y) {
    trace("Ads: show banner at position " + std::to_string(position) + " (" + std::to_string(x) +
          ", " + std::to_string(y) + ")");
}
void TracedAdsService::showMediumRectangle(int position) {
    trace("Ads: show medium rectangle at position " + std::to_string(position));
}
void TracedAdsService::hideBanner() {
    trace("Ads: hide banner");
}
void TracedAdsService::destroyBanner() {
    trace("Ads: destroy banner");
}
void TracedAdsService::cacheInterstitial() {
    trace("Ads: cache interstitial");
}
void TracedAdsService::showInterstitial() {
    trace("Ads: show interstitial");
}

}  // namespace plat
