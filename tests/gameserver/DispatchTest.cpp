/*
 * Follows a request from its address to its answer, with the stress on requests that must be
 * turned away. The address lookup is tested alone first. The fixture then sends requests to a
 * server, collecting its trace lines and keeping its request log, so a test can check the answer,
 * what was logged and what was traced. Refusals come at different stages: method, address, body
 * and route.
 */
#include <gtest/gtest.h>

#include "ServerCall.h"
#include "gameserver/RouteTable.h"
#include "platform/core/Trace.h"

using gstest::call;
using nlohmann::json;

namespace {

TEST(RouteOf, FindsTheRouteOfAnAddress) {
    // A route's text must match the end of the path, after any query is cut off. So a prefix such
    // as /api is allowed, signinx is not, and version needs its closing slash. Routes that begin
    // alike, such as prize and prize_list, must not be confused.
    const std::pair<const char*, int> cases[] = {
        {"http://127.0.0.1:8080/users/signin", gs::USER_SIGNIN},
        {"/users/signin", gs::USER_SIGNIN},
        {"http://host/version/", gs::VERSION},
        {"http://host/version", -1},
        {"http://host/iap", gs::IAP},
        {"http://host/iap/key", gs::IAP_KEY},
        {"http://host/users/prize", gs::PRIZE},
        {"http://host/users/prize_list", gs::PRIZE_LIST},
        {"http://host/users/signin?x=1", gs::USER_SIGNIN},
        {"http://host/api/game/table", gs::GAME_TABLE},
        {"http://host/users/signinx", -1},
        {"http://host", -1},
        {"", -1},
    };
    for (const auto& [url, route] : cases) EXPECT_EQ(gs::routeOf(url), route) << url;
    for (int i = 0; i < gs::kRouteCount; ++i) {
        // Each route's own text must lead back to its number, which would fail if an earlier entry
        // took it over.
        EXPECT_EQ(gs::routeOf(std::string("http://h") + std::string(gs::routeText(i))), i);
    }
}

class Dispatch : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink writes into this fixture, so TearDown takes it out before the fixture is
        // destroyed.
        plat::setTraceSink([this](const std::string& line) { traces.push_back(line); });
        server.keepRequestLog();
    }
    void TearDown() override { plat::setTraceSink({}); }

    gs::GameServer server;
    std::vector<std::string> traces;
};

TEST_F(Dispatch, RouteNotPlayedYetAnswersItsCodeAndTraces) {
    // This token was never issued, yet the answer is -99 and not the -1 of a bad token.
    EXPECT_EQ(call(server, "/game/jackpot", {{"token", "x"}})["result"], -99);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("/game/jackpot"), std::string::npos);
}

TEST_F(Dispatch, AddressOutsideTheTableIsNotFound) {
    EXPECT_EQ(call(server, "/users/nothing", json::object()), (json{{"status", 404}}));
    EXPECT_EQ(server.requests().back().route, -1);
}

TEST_F(Dispatch, BodiesThatDoNotOpenAreBadRequests) {
    struct Case {
        const char* what;
        std::string body;
    };
    // Each row gets past the steps before it and fails at the next: Base64, block size, key, JSON,
    // object. The five bytes of "12345" are not a multiple of the eight-byte DES block.
    const Case cases[] = {
        {"empty", ""},
        {"not Base64", "not base64!"},
        {"not whole blocks", plat::base64Encode("12345")},
        {"another key", gstest::seal({{"uuid", "A"}}, "87654321")},
        {"not JSON", plat::base64Encode(plat::desEcbEncrypt(gstest::kKey, "{oops"))},
        {"JSON but not an object", plat::base64Encode(plat::desEcbEncrypt(gstest::kKey, "[1]"))},
    };
    for (const auto& c : cases) {
        // Starts from a well-formed request and swaps the body alone, so nothing else can cause
        // the 400.
        plat::HttpRequest r = gstest::request("/users/signin", json::object());
        r.body = c.body;
        EXPECT_EQ(server.handle(r).status, 400) << c.what;
        EXPECT_TRUE(server.requests().back().fields.is_null()) << c.what;
    }
}

TEST_F(Dispatch, OnlyPostIsServed) {
    plat::HttpRequest r = gstest::request("/version/", json::object());
    r.method = "GET";
    EXPECT_EQ(server.handle(r).status, 405);
}

TEST_F(Dispatch, TracesNeverCarryTheTokenOrIdentifier) {
    // Verbose tracing gives the search below more lines to look through.
    server.setVerbose(true);
    const std::string token = gstest::signUpAndIn(server, "0123456789ABCDEF", "Quiet");
    call(server, "/game/table", {{"token", token}});
    call(server, "/game/pick", {{"token", token}});
    // With no lines at all the loop would pass without checking anything.
    ASSERT_FALSE(traces.empty());
    for (const auto& line : traces) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(line.find("0123456789ABCDEF"), std::string::npos) << line;
    }
}

}  // namespace
