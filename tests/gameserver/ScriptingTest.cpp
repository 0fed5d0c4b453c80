/*
 * Checks that a test can script the server's replies: force a result code, alter a real reply,
 * replace status or body, or make delivery fail. A script is queued for one route or set for all
 * routes, and the next matching requests use it up. The fixture keeps one signed-in account, whose
 * token and stored state show whether the route itself ran behind a scripted answer. Request
 * logging begins after that account's sign-up.
 */
#include <gtest/gtest.h>

#include "ServerCall.h"

using gstest::call;
using nlohmann::json;

namespace {

constexpr const char* kUuid = "0123456789ABCDEF";

class Scripting : public ::testing::Test {
  protected:
    Scripting() { server.keepRequestLog(); }  // after the sign-up of the members below

    json signin() {
        return call(server, "/users/signin",
                    {{"uuid", kUuid}, {"device", "ANDROID"}, {"version", "1.0.0"}});
    }
    // Returns the whole gs::Reply, whose delay and failure flags the opened JSON of call() does
    // not show.
    gs::Reply scripted(const std::string& route, const json& fields) {
        return server.handleScripted(gstest::request(route, fields));
    }

    // Must stay above the token, whose initialiser already signs up on this server.
    gs::GameServer server;
    std::string token = gstest::signUpAndIn(server, kUuid, "Scripted");
};

TEST_F(Scripting, ForcedCodeAnswersWithoutPlayingTheRouteThenStops) {
    server.forceResult(gs::USER_SIGNUP, -3);
    EXPECT_EQ(call(server, "/users/signup",
                   {{"uuid", "AAAA000000000001"}, {"name", "Fresh"}, {"device", "iOS"}}),
              (json{{"result", -3}}));
    EXPECT_FALSE(server.player("AAAA000000000001")) << "a forced answer changes nothing";
    // The script covered a single reply, so this sign-up is played. It succeeds with the same id
    // because the forced one created no account.
    EXPECT_EQ(call(server, "/users/signup",
                   {{"uuid", "AAAA000000000001"}, {"name", "Fresh"}, {"device", "iOS"}})["result"],
              1);
}

TEST_F(Scripting, ScriptsCountTheirRepliesAndQueueInOrder) {
    server.forceResult(gs::GAME_TABLE, -5, 2);
    server.forceResult(gs::GAME_TABLE, -6);
    std::vector<int> codes;
    for (int i = 0; i < 4; ++i)
        codes.push_back(call(server, "/game/table", {{"token", token}})["result"]);
    // Two replies from the first script, one from the second, then the route's own answer.
    EXPECT_EQ(codes, (std::vector<int>{-5, -5, -6, 1}));
}

TEST_F(Scripting, RouteScriptComesBeforeTheScriptForEveryRoute) {
    gs::ReplyScript all;
    // This script is not used up by replies, so it lasts until clearScripts() below.
    all.times = gs::ReplyScript::kAlways;
    all.forceResult = -50;
    server.scriptAll(all);
    server.forceResult(gs::VERSION, -51);
    EXPECT_EQ(call(server, "/version/", json::object())["result"], -51);
    // The route's own script was spent on the call before, and the one for every route takes over.
    EXPECT_EQ(call(server, "/version/", json::object())["result"], -50);
    EXPECT_EQ(call(server, "/game/table", {{"token", token}})["result"], -50);
    server.clearScripts();
    EXPECT_EQ(call(server, "/game/table", {{"token", token}})["result"], 1);
}

TEST_F(Scripting, DropsAndSetsKeysOfTheRealReply) {
    gs::ReplyScript s;
    // A plain name is a key of the reply; one that starts with a slash is a path into it.
    // "/skills/6" removes the last of seven entries, leaving 6, while skills_next keeps its 7.
    s.dropKeys = {"coin", "/player_record/rate", "/skills/6"};
    // Values are put in without regard to type, so a number can be turned into text to try a
    // client on a malformed reply.
    s.setKeys = {{"diamond", "many"}, {"/player_record/win", 99}, {"extra", json::array()}};
    server.script(gs::USER_SIGNIN, s);
    const json r = signin();
    EXPECT_EQ(r["result"], 1);
    EXPECT_FALSE(r.contains("coin"));
    EXPECT_FALSE(r["player_record"].contains("rate"));
    EXPECT_EQ(r["player_record"]["win"], 99);
    EXPECT_EQ(r["skills"].size(), 6u);
    EXPECT_EQ(r["skills_next"].size(), 7u);
    EXPECT_EQ(r["diamond"], "many");
    EXPECT_EQ(r["extra"], json::array());
    EXPECT_TRUE(signin().contains("coin")) << "one reply only";
}

TEST_F(Scripting, ForcedCodeCanCarryKeys) {
    gs::ReplyScript s;
    s.forceResult = 2;
    s.setKeys = {{"winlose", -1000}};
    server.script(gs::GAME_FIRST_BET, s);
    // A forced reply has nothing but the code and the keys that were set; the real route adds none
    // of its own.
    EXPECT_EQ(call(server, "/game/first_bet", {{"token", token}}),
              (json{{"result", 2}, {"winlose", -1000}}));
}

struct DeliveryCase {
    const char* what;
    gs::ReplyScript script;
    bool played;  // the sign-in ran on the server (a new token replaced the old)
    int delayMs;
    bool neverAnswer;
    bool ioError;
};

// Makes a script with delivery settings alone, so a route that is played gives its ordinary reply.
gs::ReplyScript delivery(int delayMs, bool never, bool io, bool drop) {
    gs::ReplyScript s;
    s.delayMs = delayMs;
    s.neverAnswer = never;
    s.ioError = io;
    s.dropRequest = drop;
    return s;
}

TEST_F(Scripting, DeliveryFlagsReachTheTransportWhileTheRouteStillPlays) {
    const DeliveryCase cases[] = {
        {"delayed", delivery(2500, false, false, false), true, 2500, false, false},
        {"never answered", delivery(0, true, false, false), true, 0, true, false},
        {"broken on the way back", delivery(0, false, true, false), true, 0, false, true},
        {"lost on the way out", delivery(0, false, false, true), false, 0, false, true},
    };
    for (const auto& c : cases) {
        // Signed in before the script is queued, as this call would otherwise use it up. Its token
        // is the valid one until another sign-in is played.
        const std::string before = signin()["token"];
        // Drops the sign-in above, so the count below covers the scripted request alone.
        server.clearLog();
        server.script(gs::USER_SIGNIN, c.script);
        const gs::Reply r = scripted("/users/signin", {{"uuid", kUuid}, {"device", "ANDROID"}});
        EXPECT_EQ(r.delayMs, c.delayMs) << c.what;
        EXPECT_EQ(r.neverAnswer, c.neverAnswer) << c.what;
        // A request lost on the way out and a reply lost on the way back look the same to the
        // caller. The log and the old token tell them apart.
        EXPECT_EQ(r.ioError, c.ioError) << c.what;
        EXPECT_EQ(server.requests().size(), c.played ? 1u : 0u) << c.what;
        const int old = call(server, "/game/table", {{"token", before}})["result"];
        // A played sign-in replaced the token, so the old one is refused with -1; after a lost
        // request it still works.
        EXPECT_EQ(old, c.played ? -1 : 1) << c.what;
    }
}

// Status and body are replaced independently, and whichever is not set keeps the route's own
// value.
TEST_F(Scripting, StatusAndBodyCanBeReplaced) {
    struct Case {
        const char* what;
        std::optional<int> status;
        std::optional<std::string> body;
    };
    const Case cases[] = {
        {"server error", 500, std::nullopt},
        {"empty body", std::nullopt, ""},
        {"undecodable body", std::nullopt, "%%%not-base64%%%"},
        {"both", 503, "busy"},
    };
    for (const auto& c : cases) {
        gs::ReplyScript s;
        s.httpStatus = c.status;
        s.rawBody = c.body;
        server.script(gs::VERSION, s);
        const plat::HttpResponse r = server.handle(gstest::request("/version/", json::object()));
        EXPECT_EQ(r.status, c.status.value_or(200)) << c.what;
        if (c.body) {
            EXPECT_EQ(r.body, *c.body) << c.what;
        } else {
            // Passes 200 in place of the real status, because openReply does not open the body of
            // any other. The scripted 500 thus still carries the route's sealed reply.
            EXPECT_EQ(gstest::openReply({200, r.body})["result"], 1) << c.what;
        }
    }
}

TEST_F(Scripting, LogHoldsEveryOpenedRequestInOrder) {
    server.clearLog();
    call(server, "/version/", {{"os", "ANDROID"}, {"language", "en"}});
    call(server, "/game/table", {{"token", token}});
    const auto log = server.requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].route, gs::VERSION);
    EXPECT_EQ(log[0].fields, (json{{"os", "ANDROID"}, {"language", "en"}}));
    EXPECT_EQ(log[1].route, gs::GAME_TABLE);
    EXPECT_EQ(server.requestsTo(gs::GAME_TABLE).size(), 1u);
    EXPECT_TRUE(server.requestsTo(gs::IAP).empty());
}

TEST_F(Scripting, StoredStateChangesShowInTheNextReply) {
    // The change goes straight to the stored player; the return value tells whether the account
    // exists.
    ASSERT_TRUE(server.updatePlayer(kUuid, [](gs::PlayerState& p) {
        p.coin = 1;
        p.diamond = 2;
    }));
    const json r = signin();
    EXPECT_EQ(r["coin"], 1);
    EXPECT_EQ(r["diamond"], 2);
    EXPECT_FALSE(server.updatePlayer("FFFFFFFFFFFFFFFF", [](gs::PlayerState&) {}));
}

}  // namespace
