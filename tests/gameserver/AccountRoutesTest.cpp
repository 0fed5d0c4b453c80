/*
 * Sends sign-up, sign-in and token requests to a game server inside the test process and checks
 * the result codes, then the stored account where it matters. Sign-up makes an account, sign-in
 * answers with its record and a token, and the token opens later routes such as the game table.
 * Each test builds its own server, so accounts do not leak between tests. Several skip sign-up by
 * adding the player directly and shape its state with updatePlayer. Tests that depend on time
 * replace the server's clock.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "ServerCall.h"
#include "gameserver/Catalogue.h"

using gstest::call;
using nlohmann::json;

namespace {

constexpr const char* kUuid = "0123456789ABCDEF";

json signupFields(const std::string& uuid, const std::string& name,
                  const std::string& device = "ANDROID") {
    return {{"uuid", uuid}, {"name", name}, {"device", device}};
}

json signinFields(const std::string& uuid) {
    return {{"uuid", uuid}, {"device", "ANDROID"}, {"version", "1.0.0"}};
}

// The fields are kept as whole JSON so that a row can leave out a key or give it the wrong type,
// which signupFields cannot do.
struct SignupCase {
    const char* what;
    json fields;
    int result;
};

TEST(Signup, AnswersEachCaseWithItsCode) {
    // The rows run in order on one server. The first takes the nickname that the third and fourth
    // collide with, whatever the letter case. The refused rows share one identifier, and the last
    // row signs up with it, which shows that a refusal leaves no account behind. The limit is
    // fourteen: the ideographs fit although they take 42 bytes in UTF-8, while thirteen letters
    // and an emoji that counts two make fifteen.
    const SignupCase cases[] = {
        {"a fresh nickname", signupFields("AAAA000000000001", "Guest0001"), 1},
        {"fourteen ideographs", signupFields("AAAA000000000002", "一二三四五六七八九十一二三四"),
         1},
        {"the same nickname on another device", signupFields("AAAA000000000003", "Guest0001"), -3},
        {"the nickname in other letter case", signupFields("AAAA000000000003", "GUEST0001"), -3},
        {"an empty nickname", signupFields("AAAA000000000003", ""), -2},
        {"fifteen characters", signupFields("AAAA000000000003", "abcdefghijklmno"), -2},
        {"an emoji counts two, as the client counts",
         signupFields("AAAA000000000003", "abcdefghijklm\U0001F600"), -2},
        {"a control character", signupFields("AAAA000000000003", "bad\nname"), -2},
        {"an unknown device", signupFields("AAAA000000000003", "Player3", "Windows"), -2},
        {"no identifier", {{"name", "Player3"}, {"device", "iOS"}}, -2},
        {"an identifier with a quote", signupFields("AAAA'; DROP", "Player3"), -2},
        {"a nickname that is a number",
         {{"uuid", "AAAA000000000003"}, {"name", 5}, {"device", "iOS"}},
         -2},
        {"iOS", signupFields("AAAA000000000003", "Player3", "iOS"), 1},
    };
    gs::GameServer server;
    for (const auto& c : cases) {
        EXPECT_EQ(call(server, "/users/signup", c.fields)["result"], c.result) << c.what;
    }
    // Reads the name back to show that it was stored whole and not cut at some byte length.
    EXPECT_EQ(server.player("AAAA000000000002")->nickname, "一二三四五六七八九十一二三四");
    EXPECT_EQ(server.player("AAAA000000000003")->device, "iOS");
}

TEST(Signup, SentAgainForTheSameDeviceSucceedsAndKeepsTheAccount) {
    gs::GameServer server;
    ASSERT_EQ(call(server, "/users/signup", signupFields(kUuid, "First"))["result"], 1);
    // Moves the balance away from its starting value, so an account made afresh by the repeated
    // sign-up would show.
    server.updatePlayer(kUuid, [](gs::PlayerState& p) { p.coin = 1234; });

    EXPECT_EQ(call(server, "/users/signup", signupFields(kUuid, "First"))["result"], 1);
    // A different name for a known device still answers 1, but the name is ignored and the first
    // one stays.
    EXPECT_EQ(call(server, "/users/signup", signupFields(kUuid, "Second"))["result"], 1);
    EXPECT_EQ(server.player(kUuid)->nickname, "First");
    EXPECT_EQ(server.player(kUuid)->coin, 1234);
    EXPECT_FALSE(server.player("0000000000000000"));
}

TEST(Signup, NewAccountStartsWithTheCatalogueValues) {
    gs::GameServer server;
    // A fixed clock makes the refill time of the new account predictable.
    server.setClock([] { return 1700000000; });
    call(server, "/users/signup", signupFields(kUuid, "Newcomer"));
    const auto p = server.player(kUuid);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->coin, gs::catalogue::kStartCoin);
    EXPECT_EQ(p->diamond, gs::catalogue::kStartDiamond);
    EXPECT_EQ(p->level, gs::catalogue::kStartLevel);
    EXPECT_EQ(p->refillAt, 1700000000);
    EXPECT_FALSE(p->fbId);
}

TEST(Signin, ReplyCarriesEveryKeyOfThePlayerRecord) {
    gs::GameServer server;
    server.setClock([] { return 1700000000; });
    server.addPlayer(kUuid, "Reader");
    // These values differ from one another, so a reply that mixed up two of the fields would fail
    // below. Setting the last of the seven skills to 20 puts it at the top of its ladder while the
    // first stays at level 1.
    server.updatePlayer(kUuid, [](gs::PlayerState& p) {
        p.coin = 777;
        p.diamond = 5;
        p.level = 3;
        p.exp = 420;
        p.win = 2;
        p.lose = 1;
        p.coinBackPool = 90;
        p.skills[6] = 20;
    });
    const json r = call(server, "/users/signin", signinFields(kUuid));

    EXPECT_EQ(r["result"], 1);
    // Checks that the keys are present before their values are read, so a missing one is reported
    // by name.
    for (const char* key :
         {"token", "expire", "coin", "diamond", "level", "exp", "next_exp", "refill_timestamp",
          "reward_coin", "reward_diamond", "uncomplete_game_id", "uncomplete_winlose",
          "coin_back_pool", "nickname", "exchange_rate", "skills", "skills_next",
          "player_record"}) {
        EXPECT_TRUE(r.contains(key)) << key;
    }
    EXPECT_FALSE(r.contains("fb_id")) << "an unbound account sends no Facebook id";
    EXPECT_EQ(r["token"].get<std::string>().size(), 32u);
    EXPECT_EQ(r["coin"], 777);
    EXPECT_EQ(r["diamond"], 5);
    EXPECT_EQ(r["level"], 3);
    EXPECT_EQ(r["exp"], 420);
    EXPECT_EQ(r["next_exp"], gs::catalogue::nextExp(3));
    EXPECT_EQ(r["nickname"], "Reader");
    EXPECT_EQ(r["coin_back_pool"], 90);
    EXPECT_EQ(r["refill_timestamp"], 1700000000);
    EXPECT_EQ(r["exchange_rate"], gs::catalogue::kCoinsPerDiamond);
    // Two wins in three matches are 0.6667, which the reply rounds to three decimals.
    EXPECT_EQ(r["player_record"], (json{{"win", 2}, {"lose", 1}, {"rate", 0.667}}));
    ASSERT_EQ(r["skills"].size(), 7u);
    ASSERT_EQ(r["skills_next"].size(), 7u);
    for (const auto& s : r["skills"]) {
        for (const char* key : {"level", "value", "coin", "diamond"}) EXPECT_TRUE(s.contains(key));
    }
    // An untouched skill shows level 1 now and level 2 next, at a price above zero. The skill at
    // the top shows a next price of 0 instead.
    EXPECT_EQ(r["skills"][0]["level"], 1);
    EXPECT_EQ(r["skills_next"][0]["level"], 2);
    EXPECT_GT(r["skills_next"][0]["coin"].get<double>(), 0);
    EXPECT_EQ(r["skills"][6]["level"], 20);
    EXPECT_EQ(r["skills_next"][6]["coin"], 0) << "a skill at the top has no next price";
}

TEST(Signin, BoundAccountSendsItsFacebookId) {
    gs::GameServer server;
    server.addPlayer(kUuid, "Social");
    server.updatePlayer(kUuid, [](gs::PlayerState& p) { p.fbId = "10001"; });
    EXPECT_EQ(call(server, "/users/signin", signinFields(kUuid))["fb_id"], "10001");
}

TEST(Signin, UnknownIdentifierIsRefused) {
    gs::GameServer server;
    EXPECT_EQ(call(server, "/users/signin", signinFields(kUuid))["result"], -2);
    // A request that lacks its identifier gets -97, which keeps it apart from the -2 for a
    // well-formed identifier with no account.
    EXPECT_EQ(call(server, "/users/signin", {{"device", "ANDROID"}})["result"], -97);
}

TEST(Signin, UnfinishedMatchIsToldOnce) {
    gs::GameServer server;
    server.addPlayer(kUuid, "Leaver");
    // Stands in for a match the player left, with a loss and two rewards still to be reported.
    server.updatePlayer(kUuid, [](gs::PlayerState& p) {
        p.uncompleteGameId = 41;
        p.uncompleteWinlose = -3000;
        p.rewardCoin = 500;
        p.rewardDiamond = 1;
    });
    const json first = call(server, "/users/signin", signinFields(kUuid));
    EXPECT_EQ(first["uncomplete_game_id"], 41);
    EXPECT_EQ(first["uncomplete_winlose"], -3000);
    EXPECT_EQ(first["reward_coin"], 500);
    EXPECT_EQ(first["reward_diamond"], 1);
    // The first reply uses up the pending amounts, so the same request now reports zeros. A client
    // that loses the first reply will not get them from a second sign-in.
    const json second = call(server, "/users/signin", signinFields(kUuid));
    EXPECT_EQ(second["uncomplete_winlose"], 0);
    EXPECT_EQ(second["reward_coin"], 0);
}

TEST(Tokens, EverySigninIssuesANewTokenAndRetiresTheOldOne) {
    gs::GameServer server;
    server.addPlayer(kUuid, "Holder");
    const std::string first = call(server, "/users/signin", signinFields(kUuid))["token"];
    EXPECT_EQ(call(server, "/game/table", {{"token", first}})["result"], 1);

    const std::string second = call(server, "/users/signin", signinFields(kUuid))["token"];
    EXPECT_NE(first, second);
    // The clock is not moved here, so the first token is refused because it was replaced and not
    // because it ran out.
    EXPECT_EQ(call(server, "/game/table", {{"token", first}})["result"], -1);
    EXPECT_EQ(call(server, "/game/table", {{"token", second}})["result"], 1);
}

TEST(Tokens, MissingForeignOrExpiredTokensAreRefused) {
    gs::GameServer server;
    std::int64_t now = 1700000000;
    // The lambda holds a reference, so adding to now later in the test moves the server's clock as
    // well.
    server.setClock([&now] { return now; });
    server.addPlayer(kUuid, "Holder");
    server.addPlayer("FEDCBA9876543210", "Other");
    const std::string token = call(server, "/users/signin", signinFields(kUuid))["token"];
    const std::string other =
        call(server, "/users/signin", signinFields("FEDCBA9876543210"))["token"];

    // A token that is absent, empty, not a string or unknown gets the same -1, so the reply does
    // not tell these cases apart.
    EXPECT_EQ(call(server, "/game/table", json::object())["result"], -1);
    EXPECT_EQ(call(server, "/game/table", {{"token", ""}})["result"], -1);
    EXPECT_EQ(call(server, "/game/table", {{"token", 12}})["result"], -1);
    EXPECT_EQ(call(server, "/game/table", {{"token", "0123"}})["result"], -1);
    EXPECT_EQ(call(server, "/game/table", {{"token", other}})["result"], 1)
        << "one player's sign-in leaves the other's token alive";

    // Tests both sides of the limit. One second before the lifetime is over the token still works,
    // and at exactly the lifetime it is refused. The accepted request in between shows that using
    // a token does not extend it.
    now += server.config().tokenLifetimeSeconds - 1;
    EXPECT_EQ(call(server, "/iap/product", {{"token", token}})["result"], 1);
    now += 1;
    EXPECT_EQ(call(server, "/iap/product", {{"token", token}})["result"], -1);
}

TEST(Store, AccountsSurviveARestartOnAFile) {
    const std::string path = ::testing::TempDir() + "gameserver_store_test.db";
    // A file left by an earlier run would already hold this account, so the test starts by
    // deleting it.
    std::remove(path.c_str());
    std::string token;
    {
        // The inner block destroys this server before the next one opens the file, so what is read
        // afterwards must have come from disk.
        gs::GameServer server({}, path);
        token = gstest::signUpAndIn(server, kUuid, "Keeper");
        server.updatePlayer(kUuid, [](gs::PlayerState& p) { p.coin = 4242; });
    }
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type, which st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "accounts are the owner's only";
    gs::GameServer again({}, path);
    EXPECT_EQ(again.player(kUuid)->coin, 4242);
    // The token came from the first server, so its acceptance shows that tokens are stored in the
    // file along with the accounts.
    EXPECT_EQ(call(again, "/game/table", {{"token", token}})["result"], 1);
    std::remove(path.c_str());
}

}  // namespace
