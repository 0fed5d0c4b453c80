/*
 * Sends requests under an Idempotency-Key and checks that a repeat gets the first reply without
 * being played a second time. The fixture passes requests straight to the server's handle() and
 * runs it on a clock the tests can move. Whether something was played is read from the account's
 * ledger, which grows with a play and stays as it is for a kept reply. Two tests stand apart from
 * the fixture: one reads the stored replies from the database file, the other compares the routes
 * covered by the server with those the client marks as changing the account.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "Protocol.h"
#include "ServerCall.h"
#include "gameserver/KeptReplies.h"

using nlohmann::json;

namespace {

constexpr const char* kUuid = "0123456789ABCDEF";
constexpr std::int64_t kStart = 1'800'000'000;

class Kept : public ::testing::Test {
  public:
    // The route sent with an Idempotency-Key (none when empty).
    json send(const std::string& route, const json& fields, const std::string& key) {
        plat::HttpRequest r = gstest::request(route, fields);
        if (!key.empty()) r.headers["Idempotency-Key"] = key;
        return gstest::openReply(server.handle(r));
    }
    // Counts ledger rows, not requests. One play may write several rows, so compare the number
    // before and after instead of expecting it to rise by one.
    std::size_t plays() { return server.ledger(kUuid).size(); }
    // Returns a copy, so a state taken before a repeat does not move with the account.
    gs::PlayerState player() { return *server.player(kUuid); }
    void change(const std::function<void(gs::PlayerState&)>& f) { server.updatePlayer(kUuid, f); }
    json signinFields() const {
        return {{"uuid", kUuid}, {"device", "ANDROID"}, {"version", "1.0.0"}};
    }

    // The server reads this through the lambda below whenever it asks for the time, so assigning
    // it moves the server's clock.
    std::int64_t now = kStart;
    gs::GameServer server;
    // A member only for the sake of its initialiser, which has to run after the server is built
    // and before the sign-in below, so that the token is issued on the test's clock. The comma
    // expression drops the call's result and yields the bool.
    bool clockSet = (server.setClock([this] { return now; }), true);
    std::string token = gstest::signUpAndIn(server, kUuid, "Keeper");
};

// One row per route that moves a balance: how the account is made ready for it, and the
// fields of the request.
struct MoneyRoute {
    const char* route;
    // May be empty when the account needs no preparation. It runs again before the second key, as
    // the first play may have used up what it set.
    std::function<void(Kept&)> ready;
    // Not repeatable for /prize/draw, where a call makes a new code, so the result is taken once
    // and reused.
    std::function<json(Kept&)> fields;
};

TEST_F(Kept, ARepeatedKeyIsAnsweredAsTheFirstTimeAndPlaysNothingANewKeyPlaysAgain) {
    const MoneyRoute routes[] = {
        {"/users/exchange", [](Kept& k) { k.change([](gs::PlayerState& p) { p.diamond = 100; }); },
         [](Kept& k) {
             return json{{"token", k.token}, {"exchange_diamond", 10}};
         }},
        {"/users/skill_raise",
         [](Kept& k) {
             k.change([](gs::PlayerState& p) {
                 p.coin = 10'000'000;
                 p.diamond = 1000;
             });
         },
         [](Kept& k) {
             return json{{"token", k.token}, {"skill", 0}};
         }},
        {"/users/refill",
         [](Kept& k) { k.change([&](gs::PlayerState& p) { p.refillAt = k.now - 3600; }); },
         [](Kept& k) {
             return json{{"token", k.token}};
         }},
        {"/users/coin_back_withdraw",
         [](Kept& k) { k.change([](gs::PlayerState& p) { p.coinBackPool = 5000; }); },
         [](Kept& k) {
             return json{{"token", k.token}};
         }},
        {"/prize/draw", nullptr,
         [](Kept& k) {
             return json{{"token", k.token}, {"sn", k.server.makePrizeCode(700, 3).code}};
         }},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.route);
        if (r.ready) r.ready(*this);
        const json fields = r.fields(*this);
        // The route is part of the key because one account sends all the rows.
        const json first = send(r.route, fields, "key-one-" + std::string(r.route));
        ASSERT_EQ(first["result"], 1) << first;
        const std::size_t afterFirst = plays();
        const auto state = player();

        // The answer was lost; the retry carries the same key and body.
        EXPECT_EQ(send(r.route, fields, "key-one-" + std::string(r.route)), first);
        EXPECT_EQ(plays(), afterFirst) << "the repeat was played again";
        EXPECT_EQ(player().coin, state.coin);
        EXPECT_EQ(player().diamond, state.diamond);
        EXPECT_EQ(player().skills, state.skills);

        // Another operation with the same fields is played (or refused) as it would be.
        if (r.ready) r.ready(*this);
        // Counted after the preparation, so that only the new request can raise it.
        const std::size_t beforeNew = plays();
        // An account can draw a prize code once, so under a new key the draw is really tried and
        // refused with -6. The other routes succeed again.
        EXPECT_EQ(send(r.route, fields, "key-two-" + std::string(r.route))["result"],
                  std::string(r.route) == "/prize/draw" ? -6 : 1);
        if (std::string(r.route) != "/prize/draw") {
            EXPECT_GT(plays(), beforeNew);
        }
    }
}

TEST_F(Kept, WithoutAKeyEveryRequestIsPlayed) {
    change([](gs::PlayerState& p) { p.diamond = 100; });
    const json fields = {{"token", token}, {"exchange_diamond", 10}};
    ASSERT_EQ(send("/users/exchange", fields, "")["result"], 1);
    ASSERT_EQ(send("/users/exchange", fields, "")["result"], 1);
    // Both were played: 100 - 10 - 10 = 80.
    EXPECT_EQ(player().diamond, 80);
}

TEST_F(Kept, TheSameKeyWithAnotherBodyIsRefusedAndPlaysNothing) {
    change([](gs::PlayerState& p) { p.diamond = 100; });
    ASSERT_EQ(send("/users/exchange", {{"token", token}, {"exchange_diamond", 10}}, "k")["result"],
              1);
    const std::size_t after = plays();
    // Compared as a whole object: the refusal holds its code and nothing of the kept reply.
    EXPECT_EQ(send("/users/exchange", {{"token", token}, {"exchange_diamond", 20}}, "k"),
              (json{{"result", gs::code::kKeyReused}}));
    EXPECT_EQ(plays(), after);
    // The first request took 10 of the 100. Had the 20 been played too, 70 would be left.
    EXPECT_EQ(player().diamond, 90);
    // The first body still gets its reply.
    EXPECT_EQ(send("/users/exchange", {{"token", token}, {"exchange_diamond", 10}}, "k")["result"],
              1);
    EXPECT_EQ(plays(), after);
}

TEST_F(Kept, ARetryAfterANewSignInIsAnsweredAsTheFirstTime) {
    change([](gs::PlayerState& p) { p.diamond = 100; });
    const json first = send("/users/exchange", {{"token", token}, {"exchange_diamond", 10}}, "k");
    ASSERT_EQ(first["result"], 1);
    const std::string renewed = gstest::call(server, "/users/signin", signinFields())["token"];
    ASSERT_NE(renewed, token);
    // The token makes this body differ from the first, yet it counts as the same request. Were the
    // token part of the comparison, a client that had to sign in again could not learn the outcome
    // of its lost call.
    EXPECT_EQ(send("/users/exchange", {{"token", renewed}, {"exchange_diamond", 10}}, "k"), first);
    EXPECT_EQ(player().diamond, 90);
}

TEST_F(Kept, AKeptReplyIsForgottenAfterADayOfTheServersClock) {
    change([&](gs::PlayerState& p) { p.refillAt = now - 3600; });
    const json fields = {{"token", token}};
    const json first = send("/users/refill", fields, "k");
    ASSERT_EQ(first["result"], 1);
    struct Case {
        std::int64_t later;
        bool answeredAgain;
    };
    // One second before kKeepSeconds the reply is still repeated, at exactly kKeepSeconds it is
    // gone. The second case also shows that a repeat does not prolong the keeping, or the third
    // would still be answered. The order matters: the last case plays, so a different reply is
    // then kept under the key.
    for (const Case c : {Case{60, true}, Case{gs::KeptReplies::kKeepSeconds - 1, true},
                         Case{gs::KeptReplies::kKeepSeconds, false}}) {
        SCOPED_TRACE(c.later);
        // Counted from the first request, not from the previous case.
        now = kStart + c.later;
        const std::size_t before = plays();
        const json again = send("/users/refill", fields, "k");
        EXPECT_EQ(again == first, c.answeredAgain) << again;
        EXPECT_EQ(plays() > before, !c.answeredAgain);
    }
}

TEST_F(Kept, KeysAreTheAccountsOwn) {
    const std::string other = gstest::signUpAndIn(server, "FEDCBA9876543210", "Other");
    server.updatePlayer("FEDCBA9876543210", [](gs::PlayerState& p) { p.diamond = 100; });
    change([](gs::PlayerState& p) { p.diamond = 100; });
    ASSERT_EQ(send("/users/exchange", {{"token", token}, {"exchange_diamond", 10}}, "k")["result"],
              1);
    // Same key and same amount from another account: it is played, not answered with the first
    // account's reply and not refused as a reused key.
    ASSERT_EQ(send("/users/exchange", {{"token", other}, {"exchange_diamond", 10}}, "k")["result"],
              1);
    EXPECT_EQ(server.player("FEDCBA9876543210")->diamond, 90);
    EXPECT_EQ(player().diamond, 90);
}

TEST_F(Kept, UnusableKeysAndTokensPlayNothingAndKeepNothing) {
    change([](gs::PlayerState& p) { p.diamond = 100; });
    const json fields = {{"token", token}, {"exchange_diamond", 10}};
    // One character too long, a space and a tab. Such a key is refused outright; playing the
    // request as if it had no key would leave a retry unprotected.
    for (const std::string& key : {std::string(gs::KeptReplies::kMaxKeyLength + 1, 'a'),
                                   std::string("two words"), std::string("tab\t")}) {
        EXPECT_EQ(send("/users/exchange", fields, key), (json{{"result", gs::code::kBadRequest}}));
    }
    EXPECT_EQ(send("/users/exchange", {{"token", "stale"}, {"exchange_diamond", 10}}, "k"),
              (json{{"result", gs::code::kBadToken}}));
    EXPECT_EQ(player().diamond, 100);
    // Nothing was kept under the key: the signed-in request plays.
    EXPECT_EQ(send("/users/exchange", fields, "k")["result"], 1);
    EXPECT_EQ(player().diamond, 90);
}

TEST_F(Kept, ARefusalIsKeptLikeAnyReply) {
    change([](gs::PlayerState& p) { p.diamond = 5; });
    const json fields = {{"token", token}, {"exchange_diamond", 10}};
    const json refused = send("/users/exchange", fields, "k");
    ASSERT_NE(refused["result"], 1);
    // The exchange could now be paid, but the key still stands for the refused attempt. Trying
    // again takes a new key.
    change([](gs::PlayerState& p) { p.diamond = 100; });
    EXPECT_EQ(send("/users/exchange", fields, "k"), refused);
    EXPECT_EQ(player().diamond, 100);
}

TEST_F(Kept, ASignInRepeatedWithItsKeyTellsTheUnfinishedMatchAgainWithALiveToken) {
    change([](gs::PlayerState& p) {
        p.uncompleteGameId = 42;
        p.uncompleteWinlose = -600;
    });
    const json first = send("/users/signin", signinFields(), "k");
    ASSERT_EQ(first["uncomplete_game_id"], 42);
    EXPECT_EQ(player().uncompleteGameId, 0) << "told once";

    // The account no longer holds the match, so the 42 can only come from the kept reply.
    const json again = send("/users/signin", signinFields(), "k");
    EXPECT_EQ(again["uncomplete_game_id"], 42);
    EXPECT_EQ(again["uncomplete_winlose"], -600);
    // Works on copies because the tokens are still needed below. Token and expiry belong to the
    // sign-in that answers; all the rest must be equal.
    json a = again, f = first;
    for (json* r : {&a, &f}) {
        r->erase("token");
        r->erase("expire");
    }
    EXPECT_EQ(a, f);
    // The token of the lost answer was never kept; the repeat's own is the live one.
    ASSERT_TRUE(again["token"].is_string());
    EXPECT_NE(again["token"], first["token"]);
    // The repeat issues a token of its own, and that ends the first one.
    EXPECT_EQ(gstest::call(server, "/game/table", {{"token", again["token"]}})["result"], 1);
    EXPECT_EQ(gstest::call(server, "/game/table", {{"token", first["token"]}})["result"],
              gs::code::kBadToken);

    // A sign-in with a new key has nothing more to tell.
    EXPECT_EQ(send("/users/signin", signinFields(), "k2")["uncomplete_game_id"], 0);
}

TEST(KeptOnFile, TheKeptSignInHoldsNoToken) {
    // The process id keeps test runs going on at the same time from sharing a file.
    const auto db = std::filesystem::temp_directory_path() /
                    ("kept-replies-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(db);
    std::string token;
    {
        // Confined to this block so that the server is destroyed before the test opens the same
        // file.
        gs::GameServer server(gs::ServerConfig{}, db.string());
        gstest::call(server, "/users/signup",
                     {{"uuid", kUuid}, {"name", "Filed"}, {"device", "ANDROID"}});
        plat::HttpRequest r = gstest::request(
            "/users/signin", {{"uuid", kUuid}, {"device", "ANDROID"}, {"version", "1.0.0"}});
        r.headers["idempotency-key"] = "k";  // any letter case
        token = gstest::openReply(server.handle(r)).value("token", "");
    }
    // An empty token would be found in any text, and the search below would fail for the wrong
    // reason.
    ASSERT_FALSE(token.empty());
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.string().c_str(), &h), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT reply FROM kept_replies", -1, &q, nullptr), SQLITE_OK);
    int rows = 0;
    while (sqlite3_step(q) == SQLITE_ROW) {
        ++rows;
        const std::string reply = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        EXPECT_EQ(reply.find(token), std::string::npos) << reply;
        // Proves that the column holds the reply as readable text. Without this, a missing token
        // could just mean that the search cannot see into it.
        EXPECT_NE(reply.find("\"expire\""), std::string::npos) << reply;
    }
    sqlite3_finalize(q);
    sqlite3_close(h);
    // With no rows the loop above would have checked nothing.
    EXPECT_EQ(rows, 1);
    // SQLite may leave companion files beside the database. Removing one that does not exist is no
    // error.
    for (const char* end : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(db.string() + end);
}

TEST(KeptRoutes, TheServerKeepsTheRepliesOfExactlyTheRoutesTheClientSendsKeysOn) {
    // The loop uses one number for both sides' routes, which makes sense only if both lists are
    // equally long.
    ASSERT_EQ(Protocol::COUNT, gs::kRouteCount);
    for (int route = 0; route < gs::kRouteCount; ++route) {
        EXPECT_EQ(gs::KeptReplies::covers(route), Protocol::changesAccount(route))
            << gs::routeText(route);
    }
}

}  // namespace
