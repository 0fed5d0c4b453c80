// The flow's rules that need no run: which page addresses it follows, which pictures it
// asks for, the rate text, and the orders with keys that are no number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FB/FacebookConfig.h"
#include "FB/FacebookController.h"
#include "GameConfig.h"
#include "item/FriendItem.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "support/AppHarness.h"

namespace {

// GoogleTest builds the fixture before SetUp and destroys it after TearDown, so the backend with
// its settings outlives both resets. The resets on either side keep singleton state from passing
// between tests.
class FacebookRules : public ::testing::Test {
  protected:
    void SetUp() override { testing_support::resetGameSingletons(); }
    void TearDown() override { testing_support::resetGameSingletons(); }
    plat::HeadlessBackend backend;  // the settings: FACEBOOK_GRAPH_URL http://127.0.0.1:8787/graph
};

TEST_F(FacebookRules, OnlyGraphPagesOnTheGraphsHostAreFollowed) {
    // The verdict depends on the scheme. Plain http must match the configured host, port 8787 and
    // the /graph path, while https on the same host passes with another path, with port 443
    // written out or with no port.
    const struct {
        const char* url;
        bool followed;
    } cases[] = {
        {"http://127.0.0.1:8787/graph/me/friends?after=3&access_token=T", true},
        {"https://127.0.0.1/v2.0/me/friends?after=3", true},
        {"https://127.0.0.1:443/me/friends", true},
        {"http://127.0.0.1:8787/graphx/me/friends", false},  // not the Graph path
        {"http://127.0.0.1:9999/me/friends", false},         // plain http elsewhere
        {"https://evil.example.com/me/friends", false},
        {"https://127.0.0.1@evil.example.com/me", false},
        {"https://evil.example.com/?127.0.0.1", false},
        {"ftp://127.0.0.1/me/friends", false},
        {"http://127.0.0.1:8787/graph/me/friends?a=b c", false},
        {"http://127.0.0.1:8787/graph/me\n/friends", false},
        {"", false},
        {"/me/friends?after=3", false},
    };
    // Two rows hold the right host in the wrong place: text before an "@" is user information, so
    // the real host there is evil.example.com, and text after "?" is just a query. A space, a line
    // break, an empty text or a relative address is refused as well.
    for (const auto& c : cases) {
        EXPECT_EQ(FacebookController::fnPageAllowed(c.url), c.followed) << c.url;
    }
}

TEST_F(FacebookRules, PicturesAreAskedOnlyForIdsOfDigits) {
    EXPECT_EQ(FacebookConfig::pictureURL(std::string("100001")),
              "http://127.0.0.1:8787/graph/100001/picture?width=120&height=120");
    // One character that is no digit is enough to refuse the id, and so is an empty id. The result
    // is then an empty address rather than an error, so callers have to check for it.
    for (const char* id : {"", "../x?y", "12a", "1/2", "%31", " 1", "-1"}) {
        EXPECT_EQ(FacebookConfig::pictureURL(std::string(id)), "") << id;
    }
    EXPECT_EQ(FacebookConfig::pictureURL(std::nullopt), "");
}

TEST_F(FacebookRules, TheRateShowsTwoDecimalsAndNoneWithoutWins) {
    EXPECT_EQ(FriendItem::fnRateText(0, 9), "Rate: 0.00%");
    EXPECT_EQ(FriendItem::fnRateText(0, 0), "Rate: 0.00%");
    EXPECT_EQ(FriendItem::fnRateText(3, 1), "Rate: 75.00%");
    // 2 wins of 3 games are 66.666...%, which rounds up to 66.67. The 0 and 0 case above has no
    // games to divide by and still has to give 0.00%.
    EXPECT_EQ(FriendItem::fnRateText(2, 1), "Rate: 66.67%");
    EXPECT_EQ(FriendItem::fnRateText(1, 0), "Rate: 100.00%");
}

TEST_F(FacebookRules, TheInvitationEndsWithTheStoreLinkRightAfterTheMark) {
    // The address is a static of GameConfig, so it is set before the text is built. The expected
    // text has no space between the mark and the link.
    GameConfig::APP_URL = "https://store.example.com/app";
    EXPECT_EQ(FacebookController::fnInviteText(),
              "快來Tarnex一起同樂吧！朋友越多獎金越多喔！https://store.example.com/app");
}

}  // namespace
