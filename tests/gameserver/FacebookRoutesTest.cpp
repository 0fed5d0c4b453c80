#include <gtest/gtest.h>

#include "gameserver/AccountRoutes.h"
#include "gameserver/FacebookRoutes.h"
#include "gameserver/GameServer.h"
#include "gameserver/ServerCall.h"
#include "gameserver/ServerConfig.h"

namespace {

using gstest::call;

constexpr const char* kA = "AAAAAAAAAAAAAAAA";
constexpr const char* kB = "BBBBBBBBBBBBBBBB";

// Only the identifier, the Facebook id and the token vary. The name stays "Ann Lee" whichever id
// is claimed, so a test can tell a name taken from the Graph from one taken from the request.
nlohmann::json profile(const std::string& uuid, const std::string& fbId, const std::string& token) {
    return {{"uuid", uuid},          {"device", "ANDROID"}, {"email", "ann@example.com"},
            {"friends", {"100002"}}, {"fb_id", fbId},       {"fb_name", "Ann Lee"},
            {"gender", "female"},    {"age_range_min", 21}, {"fb_token", token}};
}

// Takes the part of the address after /graph, beginning with a slash, and sends no Host header.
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
    // The reply alone wouldn't prove the binding was stored, so the account is read back as well.
    EXPECT_EQ(s.player(kA)->fbId, std::optional<std::string>("100001"));
    // Sent again: the same answer, nothing changes.
    EXPECT_EQ(call(s, "/users/bind", profile(kA, "100001", ann)), reply);

    // Another device binding the same Facebook id is told the owning account.
    gstest::signUpAndIn(s, kB, "Bee");
    // The same token works from a second device, because it belongs to the Facebook user and not
    // to the device. The result is 1 although the uuid differs from the one sent, so a client has
    // to go on with the uuid in the reply.
    EXPECT_EQ(call(s, "/users/bind", profile(kB, "100001", ann)),
              (nlohmann::json{{"result", 1}, {"uuid", kA}}));
    EXPECT_FALSE(s.player(kB)->fbId);
    // An account bound to one id can't take another.
    EXPECT_EQ(call(s, "/users/bind", profile(kA, "100003", s.graphToken("100003")))["result"],
              gs::code::kBoundElsewhere);
    // No account was signed up under this identifier. The token is good for the id, so the refusal
    // comes from the missing account: binding doesn't create one.
    EXPECT_EQ(call(s, "/users/bind",
                   profile("CCCCCCCCCCCCCCCC", "100003", s.graphToken("100003")))["result"],
              gs::code::kBindNoAccount);
}

TEST(FacebookRoutes, AFacebookIdIsBelievedOnlyWithItsOwnLiveToken) {
    gs::GameServer s;
    gstest::signUpAndIn(s, kA, "Ann");
    // The second case is the subtle one: the token is live, but it was issued for 100002 while the
    // request claims 100001.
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
        // Uses kB, which has no account here, so the check after the loop can show that a refused
        // sign-up creates nothing.
        EXPECT_EQ(call(s, "/users/facebook_signup", profile(kB, "100001", c.token))["result"],
                  gs::code::kFacebookRefused);
    }
    EXPECT_FALSE(s.player(kA)->fbId);
    EXPECT_FALSE(s.player(kB));
    // A token stops being good when it expires.
    std::int64_t now = 1'800'000'000;
    // The lambda captures by reference, so changing now moves the server's clock. It is installed
    // before the token is issued, so that the token's life is counted from this time.
    s.setClock([&] { return now; });
    const std::string token = s.graphToken("100001");
    // Moves exactly one lifetime ahead and not a second more: the token is already refused at the
    // moment its life ends.
    now += gs::GraphStandIn::kTokenLifetime;
    EXPECT_EQ(call(s, "/users/bind", profile(kA, "100001", token))["result"],
              gs::code::kFacebookRefused);
}

TEST(FacebookRoutes, FacebookSignupMakesOneAccountPerFacebookId) {
    gs::GameServer s;
    const std::string ann = s.graphToken("100001");
    auto made = call(s, "/users/facebook_signup", profile(kA, "100001", ann));
    // Result 2 stands for a newly made account; the later calls get 1 because they end at an
    // account that exists.
    EXPECT_EQ(made, (nlohmann::json{{"result", 2}, {"uuid", kA}}));
    auto account = s.player(kA);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->nickname, "Ann Lee");
    EXPECT_EQ(account->fbId, std::optional<std::string>("100001"));
    // A new phone: the account that has the id.
    EXPECT_EQ(call(s, "/users/facebook_signup", profile(kB, "100001", ann)),
              (nlohmann::json{{"result", 1}, {"uuid", kA}}));
    // Being sent to the owning account leaves no second account behind for the new device.
    EXPECT_FALSE(s.player(kB));
    // The device's own unbound account takes the id.
    gstest::signUpAndIn(s, kB, "Bee");
    // Here kB has an account from a plain sign-up and the id is still free, so the two are joined
    // and the answer is 1, not 2.
    EXPECT_EQ(call(s, "/users/facebook_signup", profile(kB, "100003", s.graphToken("100003"))),
              (nlohmann::json{{"result", 1}, {"uuid", kB}}));
    EXPECT_EQ(s.player(kB)->fbId, std::optional<std::string>("100003"));
}

TEST(FacebookRoutes, FacebookSignupHoldsThePlainSignupsRulesAndTheGraphsName) {
    gs::GameServer s;
    s.addGraphUser({"100020", "Zed\x01Null", "zed@example.com", "male", 21, {}});
    s.addGraphUser({"100021", "Abcdefghijklmno", "long@example.com", "male", 21, {}});
    s.addGraphUser({"100022", "   ", "blank@example.com", "male", 21, {}});
    // The first four cases have a faulty identifier with a good Graph user, the last three a good
    // identifier with a faulty Graph name, so each refusal has one cause.
    const struct {
        const char* what;
        std::string uuid, fbId;
    } refused[] = {
        {"an empty identifier", "", "100001"},
        {"an identifier with a space", "AAAA AAAAAAAAAAA", "100001"},
        {"an identifier with a line break", "AAAAAAAA\nAAAAAAA", "100001"},
        {"an identifier past the longest", std::string(gs::kMaxUuidLength + 1, 'A'), "100001"},
        {"a Graph name with a control character", kA, "100020"},
        {"a Graph name past the nickname's length", kA, "100021"},
        {"a Graph name of spaces only", kA, "100022"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // The token is issued for the very id that is claimed, which rules out a refusal over the
        // token.
        EXPECT_EQ(call(s, "/users/facebook_signup", profile(c.uuid, c.fbId, s.graphToken(c.fbId))),
                  (nlohmann::json{{"result", gs::code::kSignupRefused}}));
        EXPECT_FALSE(s.player(c.uuid));
    }

    // The account takes the Graph's name for the id, not the one the request carries.
    nlohmann::json claimed = profile(kA, "100002", s.graphToken("100002"));
    // The bell character would get the sign-up refused if this name were used, so the success
    // below shows that it is ignored.
    claimed["fb_name"] = "Mallory\u0007";
    // Result 2 also shows that the three refused attempts with kA left the identifier free.
    EXPECT_EQ(call(s, "/users/facebook_signup", claimed)["result"], 2);
    ASSERT_TRUE(s.player(kA));
    EXPECT_EQ(s.player(kA)->nickname, "Bob Chen");
}

TEST(FacebookRoutes, AFriendsRecordIsItsAccountsLevelCoinsAndRecord) {
    gs::GameServer s;
    const std::string token = gstest::signUpAndIn(s, kA, "Ann");
    // Added directly and not signed in: the friend's account needs no token, only the one who asks
    // does.
    s.addPlayer(kB, "Bee");
    s.updatePlayer(kB, [](gs::PlayerState& p) {
        // Three wins and one loss give the rate expected below, 3 / (3 + 1) = 0.75.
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
    // Below the 1000 coins that the poorest of the others gets, which puts this player last.
    s.updatePlayer(kA, [](gs::PlayerState& p) { p.coin = 500; });
    // Five more players than the list holds, so the reply has to be cut to its length.
    for (int i = 0; i < gs::kRankLength + 5; ++i) {
        // Starting at 100000 keeps the number at six digits, so every identifier is 16 characters
        // long: the R, the number and nine zeros.
        const std::string uuid = "R" + std::to_string(100000 + i) + "000000000";
        s.addPlayer(uuid, "P" + std::to_string(i));
        // The remainder spreads the coins from 1000 to 1600 out of order and with many ties, so
        // the list can't come out sorted by insertion alone.
        s.updatePlayer(uuid, [&](gs::PlayerState& p) { p.coin = 1000 + (i % 7) * 100; });
    }
    auto reply = call(s, "/rank/money", {{"token", token}});
    ASSERT_EQ(reply["result"], 1);
    const auto& ranks = reply["ranks"];
    ASSERT_EQ(ranks.size(), static_cast<size_t>(gs::kRankLength));
    for (size_t i = 0; i < ranks.size(); ++i) {
        EXPECT_EQ(ranks[i]["rank"], i + 1);
        if (i > 0) {
            // Equal coins are allowed side by side; only a richer player below a poorer one is
            // wrong.
            EXPECT_GE(ranks[i - 1]["coin"], ranks[i]["coin"]);
        }
        // The identifier is all it takes to play an account: never listed.
        EXPECT_FALSE(ranks[i].contains("uuid"));
    }
    // The place is counted over all players and not just those listed: kRankLength + 5 are richer,
    // so this one comes next.
    EXPECT_EQ(reply["self_rank"], gs::kRankLength + 6);
    EXPECT_EQ(call(s, "/rank/money", {{"token", ""}})["result"], -1);
}

TEST(GraphStandIn, FriendPagesFollowEachOtherAndNeedTheToken) {
    gs::GameServer s;
    // Seven friends at three to a page make pages of 3, 3 and 1, the three pages expected below.
    s.setGraphPageSize(3);
    const std::string token = s.graphToken("100001");
    auto me = nlohmann::json::parse(graphGet(s, "/me?fields=name&access_token=" + token).body);
    EXPECT_EQ(me["id"], "100001");
    EXPECT_EQ(me["email"], "ann@example.com");
    EXPECT_EQ(me["age_range"]["min"], 21);

    std::vector<std::string> ids;
    std::string next = "/me/friends?access_token=" + token;
    int pages = 0;
    // The limit of ten ends the test with a failure, not a hang, if the next links ever lead round
    // in a circle.
    while (!next.empty() && pages < 10) {
        auto page = nlohmann::json::parse(graphGet(s, next).body);
        ++pages;
        for (const auto& f : page["data"]) ids.push_back(f["id"]);
        // Cleared before looking for a link, so the last page, which has none, ends the loop.
        next.clear();
        if (page.contains("paging") && page["paging"].contains("next")) {
            const std::string url = page["paging"]["next"];
            // rfind with position 0 tests for a prefix. It has to hold before the substr below
            // cuts by that length.
            ASSERT_EQ(url.rfind("http://127.0.0.1:8787/graph/me/friends?", 0), 0u) << url;
            // Cuts off what graphGet puts in front again, leaving a path such as /me/friends with
            // its query.
            next = url.substr(std::string("http://127.0.0.1:8787/graph").size());
        }
    }
    EXPECT_EQ(pages, 3);
    // Comparing the whole list in order catches a friend repeated or skipped where two pages meet.
    EXPECT_EQ(ids, (std::vector<std::string>{"100002", "100003", "100004", "100005", "100006",
                                             "100007", "100008"}));
    // Without a good token /me is a bad request, while the picture below is served with no token
    // at all.
    EXPECT_EQ(graphGet(s, "/me").status, 400);
    EXPECT_EQ(graphGet(s, "/me?access_token=GRAPHnothing").status, 400);
    EXPECT_EQ(graphGet(s, "/100002/picture?width=120&height=120").status, 200);
    // The escaped slash decodes to ../x as the user id, which is answered as not found.
    EXPECT_EQ(graphGet(s, "/..%2Fx/picture").status, 404);
}

TEST(GraphStandIn, ItsLinksLeadToTheConfiguredGraphWhateverHostTheRequestNames) {
    gs::ServerConfig config;
    config.graphOrigin = "http://127.0.0.1:8800";
    gs::GameServer s(config);
    // A page of two leaves friends over, so every reply in the loop has a next link to check.
    s.setGraphPageSize(2);
    const std::string token = s.graphToken("100001");
    const std::string graph = "http://127.0.0.1:8800/graph/";
    const struct {
        const char* what;
        std::string url, host;
    } cases[] = {
        {"another host in the Host header", "/graph/me/friends", "elsewhere.example:80"},
        {"another host in the address", "http://elsewhere.example/graph/me/friends", ""},
        {"no Host header", "/graph/me/friends", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::HttpRequest r;
        r.method = "GET";
        // An empty host means no header at all, which is not the same as sending an empty one.
        if (!c.host.empty()) r.headers["Host"] = c.host;
        r.url = c.url + "?fields=id,name&access_token=" + token;
        const auto page = nlohmann::json::parse(s.handle(r).body);
        const std::string next = page["paging"]["next"];
        // The link has to begin with the configured origin, whichever host the case named in its
        // header or address.
        EXPECT_EQ(next.rfind(graph + "me/friends?", 0), 0u) << next;
        const std::string picture = page["data"][0]["picture"]["data"]["url"];
        EXPECT_EQ(picture.rfind(graph + "100002/picture", 0), 0u) << picture;
        // Drops the 8 characters of /friends, so that /graph/me/friends becomes /graph/me and the
        // same host is tried on the profile.
        r.url = c.url.substr(0, c.url.size() - 8) + "?access_token=" + token;
        const auto me = nlohmann::json::parse(s.handle(r).body);
        EXPECT_EQ(me["picture"]["data"]["url"].get<std::string>().rfind(graph, 0), 0u);
    }
    // What the request asked for goes into the next address as one escaped value.
    plat::HttpRequest r;
    r.method = "GET";
    // Decoded, the fields value is id&access_token=mine. Written back unescaped it would turn into
    // a second access_token parameter in the next link.
    r.url = "/graph/me/friends?fields=id%26access_token%3Dmine&access_token=" + token;
    const std::string next = nlohmann::json::parse(s.handle(r).body)["paging"]["next"];
    // The closing & is part of the search, so the value must end there with its escapes intact.
    EXPECT_NE(next.find("fields=id%26access_token%3Dmine&"), std::string::npos) << next;
}

TEST(GraphStandIn, TextThatIsNotUtf8IsAPlainBadRequest) {
    gs::GameServer s;
    const std::string token = s.graphToken("100001");
    // Each case puts malformed bytes in a different place. %C3%28 is a lead byte without its
    // continuation, \xc0\xaf an overlong slash and %ED%A0%80 a surrogate, all of which UTF-8
    // forbids.
    const struct {
        const char* what;
        std::string method, url, body, host;
    } cases[] = {
        {"a raw byte in the query", "GET", "/graph/me/friends?fields=\xff&access_token=" + token,
         "", ""},
        {"an escaped byte in the query", "GET",
         "/graph/me/friends?fields=%C3%28&access_token=" + token, "", ""},
        {"a name that is not UTF-8", "GET", "/graph/me?%FF=1&access_token=" + token, "", ""},
        {"a picture address", "GET", "/graph/\xc0\xaf/picture", "", ""},
        {"the login form", "POST", "/graph/device/login_status", "code=%ED%A0%80", ""},
        {"the Host header", "GET", "/graph/me?access_token=" + token, "", "h\xfe\xff:80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::HttpRequest r;
        r.method = c.method;
        r.url = c.url;
        r.body = c.body;
        if (!c.host.empty()) r.headers["Host"] = c.host;
        plat::HttpResponse answer;
        // nlohmann's dump() throws on text that isn't UTF-8 by default, so such bytes must be
        // turned away before they reach a reply. The answer is declared outside because the macro
        // runs its statement in a scope of its own.
        EXPECT_NO_THROW(answer = s.handle(r));
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(answer.body, "");
    }
}

TEST(GraphStandIn, TheDeviceLoginGivesATokenOnceItsCodeIsConfirmed) {
    gs::GameServer s;
    plat::HttpRequest start;
    start.method = "POST";
    start.url = "http://127.0.0.1:8787/graph/device/login";
    start.body = "client_id=000&scope=email";
    // The login has two codes: code is what the device polls with, user_code is what the approval
    // is given for.
    auto code = nlohmann::json::parse(s.handle(start).body);
    ASSERT_TRUE(code["code"].is_string());
    ASSERT_TRUE(code["user_code"].is_string());
    EXPECT_EQ(code["verification_uri"], "http://127.0.0.1:8787/graph/device");
    // A copy of the first request, which keeps the POST method; only the address and the body
    // change.
    plat::HttpRequest poll = start;
    poll.url = "http://127.0.0.1:8787/graph/device/login_status";
    poll.body = "code=" + code["code"].get<std::string>();
    auto waiting = nlohmann::json::parse(s.handle(poll).body);
    // Waiting is reported as an error with this message, so a poller has to tell it apart from a
    // real failure.
    EXPECT_EQ(waiting["error"]["message"], "authorization_pending");
    // An address that no Graph user has is refused, and the login stays open: the next approval
    // uses the same code and succeeds.
    EXPECT_FALSE(s.approveDeviceLogin(code["user_code"], "nobody@example.com"));
    EXPECT_TRUE(s.approveDeviceLogin(code["user_code"], "bob@example.com"));
    auto done = nlohmann::json::parse(s.handle(poll).body);
    ASSERT_TRUE(done["access_token"].is_string());
    auto me = nlohmann::json::parse(
        graphGet(s, "/me?access_token=" + done["access_token"].get<std::string>()).body);
    // The token belongs to whoever approved the login, here Bob's id, and not to anything the
    // device sent.
    EXPECT_EQ(me["id"], "100002");
    // A code gives one token.
    EXPECT_EQ(nlohmann::json::parse(s.handle(poll).body)["error"]["message"], "code_expired");
}

TEST(GraphStandIn, ItIsServedUnderTheGraphPathOfTheSettings) {
    gs::ServerConfig config;
    // Both path and origin differ from those in the other tests, so a link with either of them
    // built in would show up below.
    config.graphPath = "/fb";
    config.graphOrigin = "http://127.0.0.1:9999";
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
