/*
 * Checks the calls a client makes while starting up: the version notice, the table list, the
 * store's products and its key. The requests go to an in-process gs::GameServer through
 * gstest::call, which gives back the reply as JSON. The fixture signs a player in first, and the
 * routes other than /version/ are called with that player's token. The last test signs the same
 * player in again and expects the first token to be refused.
 */
#include <gtest/gtest.h>

#include <set>

#include "ServerCall.h"

using gstest::call;
using nlohmann::json;

namespace {

class StartupRoutes : public ::testing::Test {
  protected:
    // Has to stay declared before token, whose initializer already signs up on this server.
    // GoogleTest builds a new fixture for each test, so no state passes from one test to the next.
    gs::GameServer server;
    std::string token = gstest::signUpAndIn(server, "0123456789ABCDEF", "Starter");
};

TEST_F(StartupRoutes, VersionAnswersTheConfiguredNoticeInTheAskedLanguage) {
    server.setVersion({"1.3.0", "請更新", "Please update", "http://example.com/get"});
    const json tw = call(server, "/version/", {{"os", "ANDROID"}, {"language", "tw"}});
    // The whole reply is compared, so a field too many fails as well as a missing one.
    EXPECT_EQ(
        tw,
        (json{{"result", 1},
              {"version",
               {{"value", "1.3.0"}, {"message", "請更新"}, {"url", "http://example.com/get"}}}}));
    const json en = call(server, "/version/", {{"os", "iOS"}, {"language", "en"}});
    EXPECT_EQ(en["version"]["message"], "Please update");
}

TEST_F(StartupRoutes, VersionDefaultsToTheVersionOfThisBuild) {
    EXPECT_EQ(
        call(server, "/version/", {{"os", "ANDROID"}, {"language", "en"}})["version"]["value"],
        QUENBO_VERSION);
}

TEST_F(StartupRoutes, TableListHoldsSixTablesInIdOrder) {
    const json r = call(server, "/game/table", {{"token", token}});
    ASSERT_EQ(r["result"], 1);
    // Fatal on purpose: r is const, and indexing a const JSON array past its end is undefined
    // behaviour.
    ASSERT_EQ(r["table"].size(), 6u);
    std::set<double> antes;
    bool has1000 = false;
    for (size_t i = 0; i < 6; ++i) {
        const json& t = r["table"][i];
        EXPECT_EQ(t["id"], i + 1);
        for (const char* key : {"name", "bet", "max_ratio1", "max_ratio2", "limit_min", "limit_max",
                                "exp_win", "exp_lose", "time_pick", "time_1st_bet", "time_buying",
                                "time_2nd_bet", "time_result"}) {
            EXPECT_TRUE(t.contains(key)) << key;
        }
        antes.insert(t["bet"].get<double>());
        has1000 = has1000 || t["bet"] == 1000;
        EXPECT_LT(t["limit_min"].get<double>(), t["limit_max"].get<double>());
        // For the table with a bet of 1000, limit_min must be at least 10000.
        EXPECT_GE(t["limit_min"].get<double>(), 10 * t["bet"].get<double>())
            << "the minimum covers the most a match can cost";
        if (i > 0) {
            // Strictly rising bets also make the order by id an order by stake. The first table
            // has no predecessor to compare with.
            EXPECT_GT(t["bet"], r["table"][i - 1]["bet"]);
        }
    }
    EXPECT_EQ(antes.size(), 6u);
    EXPECT_TRUE(has1000);
}

TEST_F(StartupRoutes, ProductsNameTheSixPacksWithTheirBonuses) {
    const json r = call(server, "/iap/product", {{"token", token}});
    ASSERT_EQ(r["result"], 1);
    const std::set<std::string> packs = {"twd_60",  "twd_150",  "twd_300",
                                         "twd_600", "twd_3000", "twd_10000"};
    std::set<std::string> got, bonuses;
    // product is an object keyed by pack id with the diamonds as value, so iterating it yields
    // both.
    for (const auto& [id, diamonds] : r["product"].items()) {
        got.insert(id);
        EXPECT_GT(diamonds.get<int>(), 0) << id;
    }
    // Only the ids are compared here. The bonus amounts are not looked at.
    for (const auto& [id, bonus] : r["bonus"].items()) bonuses.insert(id);
    EXPECT_EQ(got, packs);
    EXPECT_EQ(bonuses, packs);
}

TEST_F(StartupRoutes, StoreKeyIsAText) {
    const json r = call(server, "/iap/key", {{"token", token}, {"app_id", "app"}});
    ASSERT_EQ(r["result"], 1);
    EXPECT_FALSE(r["publicKey"].get<std::string>().empty());
}

TEST_F(StartupRoutes, TokenRoutesRefuseAStaleToken) {
    // The new token is dropped deliberately: the member token still holds the first one, which
    // this sign-in makes stale.
    gstest::signUpAndIn(server, "0123456789ABCDEF", "Starter");  // a second sign-in
    // app_id is sent to all three routes so that one request shape serves the loop. The expected
    // -1 is a result inside the reply.
    for (const char* route : {"/game/table", "/iap/product", "/iap/key"}) {
        EXPECT_EQ(call(server, route, {{"token", token}, {"app_id", "app"}})["result"], -1)
            << route;
    }
}

}  // namespace
