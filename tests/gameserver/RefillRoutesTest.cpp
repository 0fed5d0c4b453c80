/*
 * Checks the bank that fills with coins over time, on a clock the test moves by hand. The server
 * reads the fixture's time through a callback, so changing one field, or the player's stored
 * refill time, sets how long the bank has been filling. Each test then compares the seconds
 * reported, the coins paid and the change in the stored balance.
 */
#include <gtest/gtest.h>

#include "ServerCall.h"
#include "gameserver/Catalogue.h"
#include "gameserver/RefillRoutes.h"

using gstest::call;
using nlohmann::json;

namespace {

constexpr const char* kUuid = "0123456789ABCDEF";
constexpr std::int64_t kStart = 1'800'000'000;

class Refill : public ::testing::Test {
  protected:
    std::int64_t now = kStart;
    gs::GameServer server;
    // Set before the token member signs the account up, so the account's own times start from
    // kStart.
    bool clockSet = (server.setClock([this] { return now; }), true);
    std::string token = gstest::signUpAndIn(server, kUuid, "Banker");

    json timestamp() { return call(server, "/users/refill_timestamp", {{"token", token}}); }
    json refill() { return call(server, "/users/refill", {{"token", token}}); }
    std::int64_t coins() { return server.player(kUuid)->coin; }
    // Skill 0 sets how many minutes the bank holds, skill 1 the coins per minute.
    void setSkills(int capacity, int pay) {
        server.updatePlayer(kUuid, [&](gs::PlayerState& p) {
            p.skills[0] = capacity;
            p.skills[1] = pay;
        });
    }
};

TEST_F(Refill, TheBankFillsByWholeMinutesOnTheServersClockUpToItsCapacity) {
    // Level 1: 60 minutes at 50 coins a minute.
    EXPECT_EQ(timestamp(), (json{{"result", 1}, {"second_pass", 0}}));
    struct Case {
        std::int64_t passed;
        int result;
        std::int64_t paid;
    };
    // Whole minutes are paid: 59 s gives nothing, 61 s pays 1 x 50 and 3599 s pays 59 x 50 = 2950.
    // From 3600 s on the bank is full at 60 x 50 = 3000.
    for (const Case c : {Case{59, gs::code::kNothingToRefill, 0}, Case{60, 1, 50}, Case{61, 1, 50},
                         Case{3599, 1, 2950}, Case{3600, 1, 3000}, Case{100000, 1, 3000}}) {
        SCOPED_TRACE(c.passed);
        // Moves the last refill back instead of the clock forward, so each case starts afresh
        // whatever the one before it did.
        server.updatePlayer(kUuid, [&](gs::PlayerState& p) { p.refillAt = now - c.passed; });
        EXPECT_EQ(timestamp()["second_pass"], std::min<std::int64_t>(c.passed, 3600));
        const std::int64_t before = coins();
        const json r = refill();
        EXPECT_EQ(r["result"], c.result);
        EXPECT_EQ(coins() - before, c.paid);
        if (c.result == 1) {
            EXPECT_EQ(r["refill_coin"], c.paid);
            EXPECT_EQ(r["player_coin"], coins());
            // Seconds short of a minute are not carried over: after 61 s the odd second is gone
            // too.
            EXPECT_EQ(timestamp()["second_pass"], 0) << "emptied now";
            const auto rows = server.ledger(kUuid);
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(rows.back().reason, gs::kRefillReason);
            EXPECT_EQ(rows.back().amount, c.paid);
            EXPECT_EQ(rows.back().after, coins());
        }
    }
}

TEST_F(Refill, TheSkillsSetTheCapacityAndTheRate) {
    setSkills(3, 5);
    const auto capacity = std::int64_t(gs::catalogue::skillLevel(0, 3).value);
    const auto pay = std::int64_t(gs::catalogue::skillLevel(1, 5).value);
    // The sums below hold while a day is at least as long as the capacity.
    now += 24 * 3600;
    const std::int64_t before = coins();
    EXPECT_EQ(timestamp()["second_pass"], capacity * 60);
    EXPECT_EQ(refill()["refill_coin"], capacity * pay);
    EXPECT_EQ(coins() - before, capacity * pay);
}

TEST_F(Refill, AClockSetBackReadsAsAnEmptyBankAndAStaleTokenIsRefused) {
    // The refill time now lies 500 s ahead of the clock; the difference reads as 0, not -500.
    now -= 500;
    EXPECT_EQ(timestamp()["second_pass"], 0);
    EXPECT_EQ(refill()["result"], gs::code::kNothingToRefill);
    const std::string old = token;
    token = gstest::signUpAndIn(server, kUuid, "Banker");
    // The clock is now 6700 s past kStart, so the bank has coins to pay and the refusal below
    // comes from the token alone.
    now += 7200;
    EXPECT_EQ(call(server, "/users/refill", {{"token", old}})["result"], gs::code::kBadToken);
    EXPECT_EQ(refill()["result"], 1);
}

}  // namespace
