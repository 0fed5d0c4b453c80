/*
 * Makes prize codes on the server itself and draws them through /prize/draw, checking the reply,
 * the balances and the ledger. A code is made from its coins and diamonds, then optionally the
 * second it expires and the number of draws it allows; an expiry of 0 means none. Two accounts are
 * signed in, since a code already claimed by one may still pay the other.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ctime>
#include <set>

#include "ServerCall.h"
#include "gameserver/Ledger.h"
#include "gameserver/PrizeCodes.h"

using gstest::call;
using nlohmann::json;

namespace {

class PrizeDraw : public ::testing::Test {
  protected:
    gs::GameServer server;
    std::string ann = gstest::signUpAndIn(server, "AAAA000011112222", "Ann");
    std::string bob = gstest::signUpAndIn(server, "BBBB000011112222", "Bob");

    json draw(const std::string& token, const std::string& sn) {
        return call(server, "/prize/draw", {{"token", token}, {"sn", sn}});
    }
};

TEST_F(PrizeDraw, CodesAreEighteenCapitalsAndDigitsAndNeverRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const auto code = server.makePrizeCode(1, 0).code;
        ASSERT_EQ(code.size(), 18u);
        // The casts are needed because the character functions are undefined for negative values,
        // which a plain char may hold.
        for (char c : code)
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) ||
                        std::isdigit(static_cast<unsigned char>(c)))
                << code;
        // insert() reports false in `second` when the code was already in the set.
        EXPECT_TRUE(seen.insert(code).second);
    }
}

TEST_F(PrizeDraw, PaysOncePerAccountThroughTheLedger) {
    const auto code = server.makePrizeCode(2500, 4).code;
    // A copy, so it keeps the balances from before the draw.
    const auto before = *server.player("AAAA000011112222");
    const json r = draw(ann, code);
    ASSERT_EQ(r["result"], 1);
    EXPECT_EQ(r["coin"], 2500);
    EXPECT_EQ(r["diamond"], 4);
    EXPECT_EQ(r["player_coin"], before.coin + 2500);
    EXPECT_EQ(r["player_diamond"], before.diamond + 4);
    const auto rows = server.ledger("AAAA000011112222");
    ASSERT_GE(rows.size(), 2u);
    // The draw ends in two rows: the last records the diamonds, with their new balance in `after`,
    // and the one before it carries the code's reason.
    EXPECT_EQ(rows[rows.size() - 2].reason, "prize_code");
    EXPECT_EQ(rows.back().after, before.diamond + 4);

    EXPECT_EQ(draw(ann, code)["result"], gs::code::kCodeClaimed);
    EXPECT_EQ(server.player("AAAA000011112222")->coin, before.coin + 2500);
    EXPECT_EQ(draw(bob, code)["result"], 1) << "another account draws it too";
}

TEST_F(PrizeDraw, RefusalsChangeNothing) {
    const auto expired = server.makePrizeCode(100, 0, 1).code;  // expired in 1970
    const auto single = server.makePrizeCode(100, 0, 0, 1).code;
    // Bob has to take the only draw first, or Ann's attempt below would be paid.
    ASSERT_EQ(draw(bob, single)["result"], 1);
    std::string lower = server.makePrizeCode(100, 0).code;
    // Starts from a code that would pay, so the letter case alone makes it unknown.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const struct {
        const char* name;
        std::string sn;
        int code;
    } cases[] = {
        {"unknown", "ZZZZZZZZZZZZZZZZZZ", gs::code::kNoSuchCode},
        {"empty", "", gs::code::kNoSuchCode},
        {"letter case changed", lower, gs::code::kNoSuchCode},
        {"expired", expired, gs::code::kCodeExpired},
        {"draws used up", single, gs::code::kCodeUsedUp},
    };
    const auto before = *server.player("AAAA000011112222");
    const auto rows = server.ledger("AAAA000011112222").size();
    for (const auto& c : cases) EXPECT_EQ(draw(ann, c.sn)["result"], c.code) << c.name;
    EXPECT_EQ(server.player("AAAA000011112222")->coin, before.coin);
    // The balance could also match after a credit that was taken back; an unchanged row count
    // rules that out.
    EXPECT_EQ(server.ledger("AAAA000011112222").size(), rows);
    EXPECT_EQ(draw("no-such-token", single)["result"], gs::code::kBadToken);
}

// Expiry is in the server's seconds: a code an hour from its clock pays, one a second past
// it is refused; on a clock set by the test and on the system's own.
TEST_F(PrizeDraw, ACodePaysUntilTheSecondItExpires) {
    struct Clock {
        const char* name;
        bool fixed;
    };
    // The system's first: the fixed one, once set, stays.
    for (const Clock clock : {Clock{"the system clock", false}, Clock{"a fixed clock", true}}) {
        SCOPED_TRACE(clock.name);
        // The lambda below copies this value, so the fixed clock stands still, whereas the
        // system's runs on during the cases.
        const std::int64_t now = clock.fixed ? 1'799'999'000 : std::time(nullptr);
        if (clock.fixed) {
            server.setClock([now] { return now; });
            ann = gstest::signUpAndIn(server, "AAAA000011112222", "Ann");  // a token of that day
        }
        // No case expires at `now` itself: on the system clock the second may pass between making
        // the code and drawing it. A minute leaves ample room.
        const struct {
            const char* name;
            std::int64_t expiresAt;
            int code;
        } cases[] = {
            {"an hour from now", now + 3600, 1},
            {"a minute from now", now + 60, 1},
            {"a second ago", now - 1, gs::code::kCodeExpired},
            {"a day ago", now - 86400, gs::code::kCodeExpired},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // Needs a new code in each case, as an account can draw one only once.
            const auto code = server.makePrizeCode(700, 2, c.expiresAt).code;
            // Read again in each case, because two of the four pay and raise the balance for the
            // next.
            const auto before = *server.player("AAAA000011112222");
            const json r = draw(ann, code);
            EXPECT_EQ(r["result"], c.code);
            const bool paid = c.code == 1;
            // A refused draw must leave both balances alone, so 0 is added for the two expired
            // codes.
            EXPECT_EQ(server.player("AAAA000011112222")->coin, before.coin + (paid ? 700 : 0));
            EXPECT_EQ(server.player("AAAA000011112222")->diamond, before.diamond + (paid ? 2 : 0));
        }
    }
}

}  // namespace
