/*
 * Runs one table of addresses through the static check and through a recording opener, and expects
 * both to give the same answer for each address.
 */
#include <gtest/gtest.h>

#include "platform/backend/headless/RecordingUrlOpener.h"
#include "platform/services/UrlOpener.h"

namespace {

TEST(UrlOpener, OnlyHttpHttpsAndMarketAddressesAreOpened) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://store.example.com/apps/x/review", true},
        {"http://127.0.0.1:8787/update", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=com.quenbo.tarnex&reviewId=0", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://a.com/$(reboot)", true},  // no shell ever sees it
        {"https://a.com/x y", false},
        {"https://a.com/\n--flag", false},
        {"-https://a.com", false},
        {"", false},
        {"intent://x", false},
    };
    plat::RecordingUrlOpener opener;
    for (const auto& c : cases) {
        EXPECT_EQ(plat::UrlOpener::isAllowed(c.url), c.allowed) << c.url;
        EXPECT_EQ(opener.open(c.url), c.allowed) << c.url;
    }
    // The sum has to reach 13, one record per case, so an open that left no entry in either list
    // would show here.
    EXPECT_EQ(opener.opened.size() + opener.refused.size(), std::size(cases));
}

}  // namespace
