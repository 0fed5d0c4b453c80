#pragma once
#include <string>

// Opens the store's review page of the app.
class Rating {
  public:
    Rating() = delete;

    // On Android "market://details?id=<id>&reviewId=0"; elsewhere the review address of the
    // settings ("STORE_REVIEW_URL") as it stands. Nothing opens when there is none.
    static void openRatePage(const std::string& appId);
    static bool isAndroid();  // the manufacturer text holds "Android"

    // The address openRatePage opens; empty when there is none.
    static std::string ratePageUrl(const std::string& appId);
};
