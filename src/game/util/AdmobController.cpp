/*
 * Puts one shared object in front of the platform's ads service. Calls are passed on when the
 * service exists and otherwise have no effect there, answering false or a default size. After
 * init() has set the listener, notices come back through onNotice and turn into events or banner
 * changes. The banner's position and two flags carry it across an interstitial on iOS.
 */
#include "util/AdmobController.h"

#include "platform/core/Platform.h"
#include "platform/core/Trace.h"

namespace {
// Looked up for each call and not kept; the pointer is borrowed from the platform and null when
// there is no platform or no service.
plat::AdsService* ads() {
    if (!plat::hasPlatform()) return nullptr;
    return plat::platform().ads.get();
}
}  // namespace

std::shared_ptr<AdmobController> AdmobController::instance() {
    static std::shared_ptr<AdmobController> controller = plat::create<AdmobController>(Token{});
    return controller;
}

void AdmobController::init(const std::string& bannerKey, const std::string& interstitialKey,
                           bool ios) {
    auto* service = ads();
    if (!service) return;
    ios_ = ios;
    // Lets the size event go out once more after a new init.
    sizeConfirmed_ = false;
    service->setKeys(bannerKey, interstitialKey);
    // Held weakly, so the listener stored in the service does not keep the controller alive.
    std::weak_ptr<AdmobController> weak = self<AdmobController>();
    service->setListener([weak](plat::AdsService::Notice n) {
        if (auto self = weak.lock()) self->onNotice(n);
    });
    service->cacheInterstitial();
}

void AdmobController::showBanner(double x, double y) {
    if (auto* service = ads()) {
        // Remembered so that the banner can return to the same place after an interstitial.
        bannerX_ = x;
        bannerY_ = y;
        bannerShown_ = true;
        service->showBanner(BANNER_POSITION, x, y);
    }
}

void AdmobController::ShowMedium() {
    if (auto* service = ads()) service->showMediumRectangle(MEDIUM_POSITION);
}

void AdmobController::hideBanner() {
    bannerShown_ = false;
    if (auto* service = ads()) service->hideBanner();
}

bool AdmobController::hasInterstital() {
    auto* service = ads();
    return service && service->hasInterstitial();
}

void AdmobController::cacheInterstitial() {
    if (auto* service = ads()) service->cacheInterstitial();
}

void AdmobController::showInterstitial() {
    if (auto* service = ads()) service->showInterstitial();
}

plat::AdsService::Size AdmobController::bannerSize() {
    auto* service = ads();
    return service ? service->bannerSize() : plat::AdsService::Size{};
}

void AdmobController::destroy() {
    bannerShown_ = false;
    if (auto* service = ads()) {
        // Detached before the banner goes, so notices raised by the teardown do not arrive here.
        // Hearing notices again takes another init.
        service->setListener(nullptr);
        service->destroyBanner();
    }
}

void AdmobController::dispatch(const char* type) {
    plat::Event e(type);
    dispatchEvent(e);
}

void AdmobController::onNotice(plat::AdsService::Notice notice) {
    using N = plat::AdsService::Notice;
    switch (notice) {
        case N::BannerTapped:
            dispatch(TAP_BANNER);
            break;
        case N::InterstitialTapped:
            dispatch(TAP_INTERSTITAL);
            break;
        case N::BannerSizeKnown:
            // The service may report the size repeatedly; listeners get one event per init.
            if (!sizeConfirmed_) {
                sizeConfirmed_ = true;
                dispatch(BANNER_SIZE_CONFIRM);
            }
            break;
        case N::InterstitialShown:
            // On iOS a banner would sit above the interstitial.
            if (ios_ && bannerShown_) {
                // hideBanner clears bannerShown_, so the second flag has to record that the banner
                // is due back. A banner already hidden by the caller sets no flag and stays hidden
                // on close.
                hideBanner();
                hiddenForInterstitial_ = true;
            }
            break;
        case N::InterstitialClosed:
            if (hiddenForInterstitial_) {
                hiddenForInterstitial_ = false;
                showBanner(bannerX_, bannerY_);
            }
            break;
    }
}
