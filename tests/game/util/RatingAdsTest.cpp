/*
 * Checks the opener of the review page and the wrapper around the ads service, both against
 * recording fakes. The rating tests choose a platform through the manufacturer text and read the
 * addresses opened. The ads tests drive the wrapper in both directions: its calls are compared in
 * order with what the service recorded, and notices sent by the service must come out as events or
 * as further calls.
 */
#include <gtest/gtest.h>

#include "game/util/FoundationPlatform.h"
#include "util/AdmobController.h"
#include "util/Rating.h"

namespace {

using foundation_test::FoundationPlatform;
using Notice = plat::AdsService::Notice;

class RatingTest : public FoundationPlatform {};

TEST_F(RatingTest, AndroidOpensTheMarketReviewPage) {
    facts->manufacturerText = "Android Linux";
    EXPECT_TRUE(Rating::isAndroid());
    Rating::openRatePage("com.quenbo.tarnex");
    EXPECT_EQ(urls->opened,
              std::vector<std::string>{"market://details?id=com.quenbo.tarnex&reviewId=0"});
    // Reserved characters in the id are percent-encoded: "&" becomes %26, "=" becomes %3D and a
    // space becomes %20. Left as they are, they would split the query into extra parameters.
    EXPECT_EQ(Rating::ratePageUrl("a&b=c d"), "market://details?id=a%26b%3Dc%20d&reviewId=0");
}

TEST_F(RatingTest, ElsewhereTheReviewAddressOfTheSettingsAsItStands) {
    for (const char* m : {"Adobe iOS", "Headless Linux"}) {
        // The recorder is shared by both passes, so the first pass's address has to go before the
        // second.
        urls->opened.clear();
        facts->manufacturerText = m;
        EXPECT_FALSE(Rating::isAndroid());
        Rating::openRatePage("com.quenbo.tarnex");
        EXPECT_EQ(urls->opened,
                  std::vector<std::string>{platform_->settings->text("STORE_REVIEW_URL")})
            << m;
    }
}

TEST_F(RatingTest, WithoutAddressOrOpenerNothingOpens) {
    // Off Android the address comes from the settings. Without them nothing is opened and a trace
    // says so.
    platform_->settings.reset();
    Rating::openRatePage("com.quenbo.tarnex");
    EXPECT_TRUE(urls->opened.empty());
    EXPECT_TRUE(traced("no review page"));
    // On Android the address needs no settings, so this reaches the other gap: an address but no
    // opener.
    platform_->urls.reset();
    facts->manufacturerText = "Android";
    Rating::openRatePage("x");  // no crash
}

class AdmobTest : public FoundationPlatform {
  protected:
    // The wrapper is a singleton and keeps its listeners between tests. It is cleaned up first,
    // because the base TearDown uninstalls the platform.
    void TearDown() override {
        AdmobController::instance()->destroy();
        AdmobController::instance()->removeAllEventListeners();
        FoundationPlatform::TearDown();
    }
};

TEST_F(AdmobTest, HideBannerWorksWithoutInit) {
    AdmobController::instance()->hideBanner();
    EXPECT_EQ(ads->calls, std::vector<std::string>{"hideBanner"});
    platform_->ads.reset();
    AdmobController::instance()->hideBanner();  // no service: nothing happens
}

TEST_F(AdmobTest, InitListensAndTheWrapperPassesItsCallsOn) {
    auto admob = AdmobController::instance();
    admob->init("banner-key", "interstitial-key", false);
    EXPECT_EQ(ads->bannerKey, "banner-key");
    EXPECT_TRUE(ads->listening());
    admob->showBanner(10, 20);
    admob->ShowMedium();
    // The fake decides whether an interstitial is ready. Asking for it adds no entry to the
    // recorded calls, so the list below goes from the medium banner straight to showing it.
    ads->interstitialReady = true;
    EXPECT_TRUE(admob->hasInterstital());
    admob->showInterstitial();
    // Init alone accounts for the first two calls: it sets the keys and starts caching an
    // interstitial. The 10 and 20 given to showBanner are passed on unchanged after the 8.
    EXPECT_EQ(ads->calls,
              (std::vector<std::string>{"setKeys", "cacheInterstitial", "showBanner 8 10 20",
                                        "showMediumRectangle 5", "showInterstitial"}));
}

TEST_F(AdmobTest, NoticesBecomeEventsOnTheWrapper) {
    auto admob = AdmobController::instance();
    std::vector<std::string> heard;
    auto record = plat::Listener::fn([&](plat::Event& e) { heard.push_back(e.type()); });
    for (const char* t : {AdmobController::TAP_BANNER, AdmobController::TAP_INTERSTITAL,
                          AdmobController::BANNER_SIZE_CONFIRM}) {
        admob->addEventListener(t, record);
    }
    // The listeners are added before init, so no notice can come before them.
    admob->init("b", "i", false);
    ads->notify(Notice::BannerTapped);
    ads->notify(Notice::InterstitialTapped);
    ads->notify(Notice::BannerSizeKnown);
    // The size notice is sent twice but heard once: four notices give three events.
    ads->notify(Notice::BannerSizeKnown);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"TAP_BANNER", "TAP_INTERSTITAL", "BANNER_SIZE_CONFIRM"}));
}

TEST_F(AdmobTest, OnIOSTheBannerStepsAsideForAnInterstitial) {
    auto admob = AdmobController::instance();
    // The third argument turns on the iOS behaviour. The manufacturer text is not changed here.
    admob->init("b", "i", true);
    admob->showBanner(0, 5);
    // Drops the calls made by init and showBanner, so the list holds just the reaction to the
    // notices.
    ads->calls.clear();
    ads->notify(Notice::InterstitialShown);
    ads->notify(Notice::InterstitialClosed);
    // The banner returns at 0 and 5, the position of the last showBanner, so the wrapper has to
    // remember it while the banner is hidden.
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"hideBanner", "showBanner 8 0 5"}));
}

}  // namespace
