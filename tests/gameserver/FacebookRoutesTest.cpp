#include <gtest/gtest.h>

#include "gameserver/FacebookRoutes.h"
#include "gameserver/GameServer.h"
#include "gameserver/ServerCall.h"
#include "gameserver/ServerConfig.h"

namespace {

using gstest::call;

constexpr const char* kA = "AAAAAAAAAAAAAAAA";
constexpr const char* kB = "BBBBBBBBBBBBBBBB";

nlohmann::json profile(const std::string& uuid, const std::string& fbId, const std::string& token) {
    return {{"uuid", uuid},          {"device", "ANDROID"}, {"email", "ann@example.com"},
            {"friends", {"100002"}}, {"fb_id", fbId},       {"fb_name", "Ann Lee"},
            {"gender", "female"},    {"age_range_min", 21}, {"fb_token", token}};
}

plat::HttpResponse graphGet(gs::GameServer& s, const std::string& pathAndQuery) {
    plat::HttpRequest r;
    r.method = "GET";
    r.url = "http://127.0.0.1:8787/graph" + pathAndQuery;
    return s.handle(r);
}

TEST(FacebookRoutes, BindTiesTheAccountOrNamesTheOneThatOwnsTheId) {
    gs::GameServer s;
    gstest::signUpAndIn(s, kA, "Ann");
    const std::string ann = s.graphToken("100001");
    auto reply = call(s, "/users/bind", profile(kA, "100001", ann));
    EXPECT_EQ(reply, (nlohmann::json{{"result", 1}, {"uuid", kA}}));
    EXPECT_EQ(s.player(kA)->fbId, std::optional<std::string>("100001"));
    // Sent again: the same answer, nothing changes.
    EXPECT_EQ(call(s, "/users/bind", profile(kA, "100001", ann)), reply);

    // Another device binding the same Facebook id is told the owning account.
    gstest::signUpAndIn(s, kB, "Bee");
    EXPECT_EQ(call(s, "/users/bind", profile(kB, "100001", ann)),
              (nlohmann::json{{"result", 1}, {"uuid", kA}}));
    EXPECT_FALSE(s.player(kB)->fbId);
    // An account bound to one id can't take another.
    EXPECT_EQ(call(s, "/users/bind", profile(kA, "100003", s.graphToken("100003")))["result"],
              gs::code::kBoundElsewhere);
    EXPECT_EQ(call(s, "/users/bind",
                   profile("CCCCCCCCCCCCCCCC", "100003", s.graphToken("100003")))["result"],
              gs::code::kBindNoAccount);
}

TEST(FacebookRoutes, AFacebookIdIsBelievedOnlyWithItsOwnLiveToken) {
    gs::GameServer s;
    gstest::signUpAndIn(s, kA, "Ann");
    const struct {
        const char* what;
        std::string token;
    } cases[] = {
        {"no token", ""},
        {"another user's token", s.graphToken("100002")},
        {"a made-up token", "GRAPH0123456789abcdef0123456789abcdef"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(s, "/users/bind", profile(kA, "100001", c.token))["result"],
                  gs::code::kFacebookRefused);
        EXPECT_EQ(call(s, "/users/facebook_signup", profile(kB, "100001", c.token))["result"],
                  gs::code::kFacebookRefused);
    }
    EXPECT_FALSE(s.player(kA)->fbId);
    EXPECT_FALSE(s.player(kB));
    // A token stops being good when it expires.
    std::int64_t now = 1'800'000'000;
    s.setClock([&] { return now; });
    const std::string token = s.graphToken("100001");
    now += gs::GraphStandIn::kTokenLifetime;
    EXPECT_EQ(call(s, "/users/bind", profile(kA, "100001", token))["result"],
              gs::code::kFacebookRefused);
}

TEST(FacebookRoutes, FacebookSignupMakesOneAccountPerFacebookId) {
    gs::GameServer s;
    const std::string ann = s.graphToken("100001");
    auto made = call(s, "/users/facebook_signup", profile(kA, "100001", ann));
    EXPECT_EQ(made, (nlohmann::json{{"result", 2}, {"uuid", kA}}));
    auto account = s.player(kA);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->nickname, "Ann Lee");
    EXPECT_EQ(account->fbId, std::optional<std::string>("100001"));
    // A new phone: the account that has the id.
    EXPECT_EQ(call(s, "/users/facebook_signup", profile(kB, "100001", ann)),
              (nlohmann::json{{"result", 1}, {"uuid", kA}}));
    EXPECT_FALSE(s.player(kB));
    // The device's own unbound account takes the id.
    gstest::signUpAndIn(s, kB, "Bee");
    EXPECT_EQ(call(s, "/users/facebook_signup", profile(kB, "100003", s.graphToken("100003"))),
              (nlohmann::json{{"result", 1}, {"uuid", kB}}));
    EXPECT_EQ(s.player(kB)->fbId, std::optional<std::string>("100003"));
}

TEST(FacebookRoutes, AFriendsRecordIsItsAccountsLevelCoinsAndRecord) {
    gs::GameServer s;
    const std::string token = gstest::signUpAndIn(s, kA, "Ann");
    s.addPlayer(kB, "Bee");
    s.updatePlayer(kB, [](gs::PlayerState& p) {
        p.fbId = "100002", p.level = 7, p.coin = 4321, p.win = 3, p.lose = 1;
    });
    EXPECT_EQ(call(s, "/users/facebook", {{"token", token}, {"fb_id", "100002"}}),
              (nlohmann::json{{"result", 1},
                              {"level", 7},
                              {"coin", 4321},
                              {"record", {{"win", 3}, {"lose", 1}, {"rate", 0.75}}}}));
    // A friend who never played has nothing to show.
    EXPECT_EQ(call(s, "/users/facebook", {{"token", token}, {"fb_id", "100009"}}),
              (nlohmann::json{{"result", 1}}));
    EXPECT_EQ(call(s, "/users/facebook", {{"token", "stale"}, {"fb_id", "100002"}})["result"], -1);
}

TEST(FacebookRoutes, TheMoneyRankingIsRichestFirstWithThePlayersPlace) {
    gs::GameServer s;
    const std::string token = gstest::signUpAndIn(s, kA, "Ann");
    s.updatePlayer(kA, [](gs::PlayerState& p) { p.coin = 500; });
    for (int i = 0; i < gs::kRankLength + 5; ++i) {
        const std::string uuid = "R" + std::to_string(100000 + i) + "000000000";
        s.addPlayer(uuid, "P" + std::to_string(i));
        s.updatePlayer(uuid, [&](gs::PlayerState& p) { p.coin = 1000 + (i % 7) * 100; });
    }
    auto reply = call(s, "/rank/money", {{"token", token}});
    ASSERT_EQ(reply["result"], 1);
    const auto& ranks = reply["ranks"];
    ASSERT_EQ(ranks.size(), static_cast<size_t>(gs::kRankLength));
    for (size_t i = 0; i < ranks.size(); ++i) {
        EXPECT_EQ(ranks[i]["rank"], i + 1);
        if (i > 0) {
            EXPECT_GE(ranks[i - 1]["coin"], ranks[i]["coin"]);
        }
        // The identifier is all it takes to play an account: never listed.
        EXPECT_FALSE(ranks[i].contains("uuid"));
    }
    EXPECT_EQ(reply["self_rank"], gs::kRankLength + 6);
    EXPECT_EQ(call(s, "/rank/money", {{"token", ""}})["result"], -1);
}

TEST(GraphStandIn, FriendPagesFollowEachOtherAndNeedTheToken) {
    gs::GameServer s;
    s.setGraphPageSize(3);
    const std::string token = s.graphToken("100001");
    auto me = nlohmann::json::parse(graphGet(s, "/me?fields=name&access_token=" + token).body);
    EXPECT_EQ(me["id"], "100001");
    EXPECT_EQ(me["email"], "ann@example.com");
    EXPECT_EQ(me["age_range"]["min"], 21);

    std::vector<std::string> ids;
    std::string next = "/me/friends?access_token=" + token;
    int pages = 0;
    while (!next.empty() && pages < 10) {
        auto page = nlohmann::json::parse(graphGet(s, next).body);
        ++pages;
        for (const auto& f : page["data"]) ids.push_back(f["id"]);
        next.clear();
        if (page.contains("paging") && page["paging"].contains("next")) {
            const std::string url = page["paging"]["next"];
            ASSERT_EQ(url.rfind("http://127.0.0.1:8787/graph/me/friends?", 0), 0u) << url;
            next = url.substr(std::string("http://127.0.0.1:8787/graph").size());
        }
    }
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(ids, (std::vector<std::string>{"100002", "100003", "100004", "100005", "100006",
                                             "100007", "100008"}));
    EXPECT_EQ(graphGet(s, "/me").status, 400);
    EXPECT_EQ(graphGet(s, "/me?access_token=GRAPHnothing").status, 400);
    EXPECT_EQ(graphGet(s, "/100002/picture?width=120&height=120").status, 200);
    EXPECT_EQ(graphGet(s, "/..%2Fx/picture").status, 404);
}

TEST(GraphStandIn, TheDeviceLoginGivesATokenOnceItsCodeIsConfirmed) {
    gs::GameServer s;
    plat::HttpRequest start;
    start.method = "POST";
    start.url = "http://127.0.0.1:8787/graph/device/login";
    start.body = "client_id=000&scope=email";
    auto code = nlohmann::json::parse(s.handle(start).body);
    ASSERT_TRUE(code["code"].is_string());
    ASSERT_TRUE(code["user_code"].is_string());
    EXPECT_EQ(code["verification_uri"], "http://127.0.0.1:8787/graph/device");
    plat::HttpRequest poll = start;
    poll.url = "http://127.0.0.1:8787/graph/device/login_status";
    poll.body = "code=" + code["code"].get<std::string>();
    auto waiting = nlohmann::json::parse(s.handle(poll).body);
    EXPECT_EQ(waiting["error"]["message"], "authorization_pending");
    EXPECT_FALSE(s.approveDeviceLogin(code["user_code"], "nobody@example.com"));
    EXPECT_TRUE(s.approveDeviceLogin(code["user_code"], "bob@example.com"));
    auto done = nlohmann::json::parse(s.handle(poll).body);
    ASSERT_TRUE(done["access_token"].is_string());
    auto me = nlohmann::json::parse(
        graphGet(s, "/me?access_token=" + done["access_token"].get<std::string>()).body);
    EXPECT_EQ(me["id"], "100002");
    // A code gives one token.
    EXPECT_EQ(nlohmann::json::parse(s.handle(poll).body)["error"]["message"], "code_expired");
}

TEST(GraphStandIn, ItIsServedUnderTheGraphPathOfTheSettings) {
    gs::ServerConfig config;
    config.graphPath = "/fb";
    gs::GameServer s(config);
    const std::string token = s.graphToken("100001");
    plat::HttpRequest r;
    r.method = "GET";
    r.url = "/fb/me?access_token=" + token;
    r.headers["Host"] = "127.0.0.1:9999";
    auto me = nlohmann::json::parse(s.handle(r).body);
    EXPECT_EQ(me["picture"]["data"]["url"],
              "http://127.0.0.1:9999/fb/100001/picture?width=120&height=120");
    r.url = "/graph/me?access_token=" + token;
    EXPECT_EQ(s.handle(r).status, 405);  // not the Graph: a game route would be POSTed
}

}  // namespace
