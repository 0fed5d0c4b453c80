/*
 * Picks the review address by platform and hands it to the URL opener. ratePageUrl() turns a
 * missing or unreadable setting into an empty text, so openRatePage() needs just one test for it.
 */
#include "util/Rating.h"

#include "platform/core/Platform.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/facts/RuntimeFacts.h"
#include "platform/services/UrlOpener.h"

namespace {

// The identifier goes into a query: anything but unreserved characters is escaped.
std::string queryEscape(const std::string& s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // unsigned char matters: a negative char would make c >> 4 a negative index into kHex.
    for (unsigned char c : s) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '.' || c == '_' || c == '-' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            // Each byte is escaped by itself: a space (0x20) becomes %20, and the UTF-8 pair 0xC3
            // 0xA9 becomes %C3%A9.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

}  // namespace

bool Rating::isAndroid() {
    auto& facts = plat::platform().facts;
    return facts && facts->manufacturer().find("Android") != std::string::npos;
}

std::string Rating::ratePageUrl(const std::string& appId) {
    if (isAndroid()) return "market://details?id=" + queryEscape(appId) + "&reviewId=0";
    auto& settings = plat::platform().settings;
    if (!settings || !settings->has("STORE_REVIEW_URL")) return "";
    try {
        // has() tells only that the key is there; text() may still throw, which counts as having
        // no address.
        return settings->text("STORE_REVIEW_URL");
    } catch (const plat::SettingsError&) {
        return "";
    }
}

void Rating::openRatePage(const std::string& appId) {
    std::string url = ratePageUrl(appId);
    auto& urls = plat::platform().urls;
    if (url.empty() || !urls) {
        plat::trace("Rating: no review page to open");
        return;
    }
    urls->open(url);
}
