// The flow's reads when they go wrong or say more than was asked: further friend pages that
// fail, repeat or lead elsewhere, friend records with keys of their own or more replies than
// asks, and the Facebook service's logging switch.
#include <functional>

#include "FB/FacebookConfig.h"
#include "FB/FacebookController.h"
#include "e2e/social/SocialWorld.h"
#include "lib/net/NetEvent.h"
#include "platform/backend/headless/InProcessHttpClient.h"
#include "platform/backend/headless/RecordingFacebook.h"

namespace socialtest {
namespace {

using plat::HttpScript;

// The outcomes of failed transport calls as the bus carries them: kind and route number.
struct FailureProbe : plat::Object {
    std::vector<std::pair<std::string, std::int32_t>> seen;
    void on(NetEvent& e) { seen.emplace_back(e.type(), e.protocol); }

    void listen() {
        for (const char* name :
             {NetEvent::STATE_IO_ERROR, NetEvent::STATE_TIMEOUT, NetEvent::STATE_FAIL}) {
            EventManager::instance().register_(name, plat::listener(this, &FailureProbe::on));
        }
    }
};

// Counts one bus event.
struct BusCount : plat::Object {
    int count = 0;
    void on(plat::Event&) { ++count; }
};

Options recordingOptions() {
    Options o;
    o.facebook = Options::Facebook::Recording;
    return o;
}

// Menu -> friends -> the Facebook button, with the recording service: the login succeeds
// with Ann's own token at the stand-in, and "/me" answers with Ann's profile. The friend
// pages are the test's.
void logInAsAnn(World& w) {
    w.startUp();
    ASSERT_TRUE(w.h->tap(menutest::kMenu + "friends/EN"));
    ASSERT_TRUE(w.h->tap(kFriends + "facebook"));
    auto fb = w.h->recordingFacebook();
    ASSERT_TRUE(fb);
    fb->token = w.server->graphToken("100001");
    ASSERT_TRUE(fb->answerLogin({true, false, std::nullopt}));
    w.h->advanceFrames(2);
    ASSERT_TRUE(fb->answerGraph({{"id", "100001"}, {"name", "Ann Lee"}, {"email", kAnn}}));
    w.h->advanceFrames(2);
    ASSERT_EQ(fb->graphWaiting(), 1u) << "the first friend page is asked";
}

nlohmann::json friendEntry(const std::string& id, const std::string& name) {
    return {{"id", id}, {"name", name}};
}

// A friend page with these friends and, when not empty, a further page.
nlohmann::json page(const nlohmann::json& data, const std::string& next = {}) {
    nlohmann::json p = {{"data", data}};
    if (!next.empty()) p["paging"] = {{"next", next}};
    return p;
}

// The first page as the recording service answers it: Bob, then the address given.
void answerFirstPage(World& w, const std::string& next) {
    ASSERT_TRUE(w.h->recordingFacebook()->answerGraph(
        page(nlohmann::json::array({friendEntry("100002", "Bob Chen")}), next)));
}

// Ann's friends from the second on, as the stand-in pages them (ten a page: all of them).
std::string standInPage(const std::string& token) {
    return FacebookConfig::graphURL() + "/me/friends?fields=id,name,picture&limit=10&after=1" +
           "&access_token=" + token;
}

std::size_t requestsTo(World& w, const std::string& url) {
    const auto& log = w.h->http().requests();
    return static_cast<std::size_t>(
        std::count_if(log.begin(), log.end(), [&](const auto& r) { return r.url == url; }));
}

// Whether a trace line from the mark on holds the needle.
bool traced(const std::vector<std::string>& lines, std::size_t mark, const std::string& needle) {
    return std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(mark), lines.end(),
                       [&](const auto& l) { return l.find(needle) != std::string::npos; });
}

constexpr const char* kNotFollowed = "FacebookController: a friend page address was not followed";

TEST_F(SocialTest, AFailedPageReadEndsTheRunShowsTheFailureAndALaterOpenGoesOn) {
    struct Case {
        const char* what;
        // Sets up how the page read goes wrong; returns the page's address.
        std::function<std::string(World&)> arrange;
        const char* outcome;  // the bus name the page read ends with
        std::int64_t waitMs;
        std::string shown;  // the error panel's first line
    };
    const auto scripted = [](HttpScript s) {
        return [s](World& w) {
            const std::string url = standInPage(w.h->recordingFacebook()->token);
            w.h->deliverNextRequest(s, url);
            return url;
        };
    };
    const Case cases[] = {
        {"refused at start", scripted(HttpScript::refused("no route to host")),
         NetEvent::STATE_IO_ERROR, 0, "Faceboook null"},
        {"lost on the way", scripted(HttpScript::failing("connection reset")),
         NetEvent::STATE_IO_ERROR, 0, "Faceboook null"},
        {"never answered", scripted(HttpScript::never()), NetEvent::STATE_TIMEOUT, 10000,
         "Faceboook null"},
        {"answered 503", scripted(HttpScript::answer(503, "Service Unavailable")),
         NetEvent::STATE_FAIL, 0, "Faceboook Service Unavailable"},
        {"refused by the Graph (a token no longer good)",
         [](World&) { return standInPage("GONE"); }, NetEvent::STATE_FAIL, 0,
         "Faceboook {\"error\":{\"code\":190,\"message\":\"Invalid OAuth access "
         "token.\",\"type\":\"OAuthException\"}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        [&] {  // a failed assertion ends only this case
            World w({}, recordingOptions());
            w.server->setGraphPageSize(10);
            ASSERT_NO_FATAL_FAILURE(logInAsAnn(w));
            auto failures = plat::create<FailureProbe>();
            failures->listen();
            const std::string url = c.arrange(w);
            ASSERT_NO_FATAL_FAILURE(answerFirstPage(w, url));
            w.h->advanceFrames(2);
            if (c.waitMs > 0) {
                EXPECT_TRUE(w.shows("loading")) << "the page read is still under way";
                w.h->advanceMs(c.waitMs);
            }
            w.h->advanceFrames(3);

            EXPECT_EQ(requestsTo(w, url), 1u);
            EXPECT_EQ(failures->seen, (std::vector<std::pair<std::string, std::int32_t>>{
                                          {c.outcome, FacebookController::PAGE_ROUTE}}));
            auto flow = FacebookController::instance();
            EXPECT_FALSE(flow->running());
            EXPECT_FALSE(w.shows("loading"));
            EXPECT_TRUE(w.shows("error"));
            EXPECT_TRUE(w.h->showsText(c.shown + "\nName :Tester"));
            EXPECT_TRUE(w.shows("reconnect"));
            EXPECT_TRUE(w.server->requestsTo(gs::USER_BIND).empty());
            EXPECT_EQ(flow->friendIDs(), std::vector<std::string>{"100002"});

            // The error panel closes; the retry has no step to repeat and only closes its panel.
            ASSERT_TRUE(w.h->tap("error/panel/btn_ok"));
            EXPECT_FALSE(w.shows("error"));
            const auto sent = w.h->http().requests().size();
            ASSERT_TRUE(w.h->tap("reconnect/panel/btn_reconnect"));
            w.h->advanceFrames(30);
            EXPECT_FALSE(w.shows("reconnect"));
            EXPECT_EQ(w.h->http().requests().size(), sent);
            EXPECT_FALSE(flow->running());

            // A later open goes on with the friends read so far: the binding, then their records.
            ASSERT_TRUE(w.h->tap("topBar/back"));
            ASSERT_TRUE(w.h->tap(menutest::kMenu + "friends/EN"));
            ASSERT_TRUE(w.h->tap(kFriends + "facebook"));
            w.h->advanceFrames(60);
            const auto binds = w.server->requestsTo(gs::USER_BIND);
            ASSERT_EQ(binds.size(), 1u);
            EXPECT_EQ(binds[0].fields["friends"], nlohmann::json::array({"100002"}));
            EXPECT_EQ(w.serverPlayer().fbId, std::optional<std::string>("100001"));
            EXPECT_EQ(w.server->requestsTo(gs::FACEBOOK).size(), 1u);
            EXPECT_EQ(friendRows(w), (std::vector<std::string>{"Ann Lee", "Bob Chen"}));
            EXPECT_FALSE(w.shows("loading"));
            EXPECT_FALSE(flow->running());
            EXPECT_EQ(requestsTo(w, url), 1u) << "the friend list is read once a run";
        }();
    }
}

TEST_F(SocialTest, OnlyFurtherPagesOnTheGraphsHostAreAsked) {
    const std::string graph = "http://127.0.0.1:8787/graph";  // FACEBOOK_GRAPH_URL
    struct Case {
        std::string next;  // "%T" stands for Ann's token
        bool followed;
    };
    const Case cases[] = {
        {graph + "/me/friends?limit=10&after=1&access_token=%T", true},
        {"https://127.0.0.1/graph/me/friends?limit=10&after=1&access_token=%T", true},
        {"http://127.0.0.1:9999/graph/me/friends?limit=10&after=1&access_token=%T", false},
        {"http://localhost:8787/graph/me/friends?limit=10&after=1&access_token=%T", false},
        {"http://127.0.0.1:8787/graphx/me/friends?limit=10&after=1&access_token=%T", false},
        {"https://evil.example.com/graph/me/friends?limit=10&after=1&access_token=%T", false},
        {"https://127.0.0.1@evil.example.com/graph/me/friends?after=1&access_token=%T", false},
        {"ftp://127.0.0.1/graph/me/friends?after=1&access_token=%T", false},
        {"/graph/me/friends?limit=10&after=1&access_token=%T", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        [&] {  // a failed assertion ends only this case
            const auto mark = traces.size();
            World w({}, recordingOptions());
            w.server->setGraphPageSize(10);
            ASSERT_EQ(FacebookConfig::graphURL(), graph);
            ASSERT_NO_FATAL_FAILURE(logInAsAnn(w));
            std::string next = c.next;
            next.replace(next.find("%T"), 2, w.h->recordingFacebook()->token);
            const auto before = w.h->http().requests().size();
            ASSERT_NO_FATAL_FAILURE(answerFirstPage(w, next));
            w.h->advanceFrames(60);

            // Not one request goes to an address that is not followed, under any spelling.
            EXPECT_EQ(requestsTo(w, next), c.followed ? 1u : 0u);
            const auto& log = w.h->http().requests();
            EXPECT_EQ(std::count_if(log.begin() + static_cast<std::ptrdiff_t>(before), log.end(),
                                    [](const auto& r) {
                                        return r.url.find("/me/friends") != std::string::npos;
                                    }),
                      c.followed ? 1 : 0);
            EXPECT_EQ(traced(traces, mark, kNotFollowed), !c.followed);
            // Either way the flow goes on with the friends read: bound, records read, shown.
            const auto binds = w.server->requestsTo(gs::USER_BIND);
            ASSERT_EQ(binds.size(), 1u);
            EXPECT_EQ(binds[0].fields["friends"].size(), c.followed ? 7u : 1u);
            EXPECT_EQ(w.server->requestsTo(gs::FACEBOOK).size(), c.followed ? 7u : 1u);
            EXPECT_EQ(friendRows(w).size(), c.followed ? 7u : 2u);
            EXPECT_FALSE(FacebookController::instance()->running());
            EXPECT_FALSE(w.shows("error"));
        }();
    }
}

TEST_F(SocialTest, TheFriendPagesStopWhereAnAddressRepeats) {
    struct Case {
        const char* what;
        // The further pages as the stand-in's address answers them, each with its friends
        // and the next page it names: 0 the first further address, 1 the second.
        std::vector<std::pair<std::vector<std::string>, int>> pages;
        std::vector<std::string> friends;  // read in all, the first page's Bob first
        std::vector<std::size_t> asked;    // how often each address was asked
    };
    const Case cases[] = {
        {"a page that names itself", {{{"100003"}, 0}}, {"100002", "100003"}, {1}},
        {"a page that names the one before it",
         {{{"100003"}, 1}, {{"100004"}, 0}},
         {"100002", "100003", "100004"},
         {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        [&] {  // a failed assertion ends only this case
            const auto mark = traces.size();
            World w({}, recordingOptions());
            ASSERT_NO_FATAL_FAILURE(logInAsAnn(w));
            const std::string token = w.h->recordingFacebook()->token;
            const std::string base = FacebookConfig::graphURL() +
                                     "/me/friends?limit=1&access_token=" + token + "&after=";
            const std::vector<std::string> addresses = {base + "1", base + "2"};
            for (std::size_t i = 0; i < c.pages.size(); ++i) {
                nlohmann::json data = nlohmann::json::array();
                for (const auto& id : c.pages[i].first) data.push_back(friendEntry(id, "F" + id));
                w.h->deliverNextRequest(
                    HttpScript::rawBody(page(data, addresses[c.pages[i].second]).dump()),
                    addresses[i]);
            }
            ASSERT_NO_FATAL_FAILURE(answerFirstPage(w, addresses[0]));
            w.h->advanceFrames(60);

            for (std::size_t i = 0; i < c.asked.size(); ++i) {
                EXPECT_EQ(requestsTo(w, addresses[i]), c.asked[i]) << addresses[i];
            }
            EXPECT_TRUE(traced(traces, mark, kNotFollowed));
            EXPECT_EQ(FacebookController::instance()->friendIDs(), c.friends);
            const auto binds = w.server->requestsTo(gs::USER_BIND);
            ASSERT_EQ(binds.size(), 1u);
            EXPECT_EQ(binds[0].fields["friends"], nlohmann::json(c.friends));
            EXPECT_EQ(w.server->requestsTo(gs::FACEBOOK).size(), c.friends.size());
            EXPECT_EQ(friendRows(w).size(), c.friends.size() + 1);
            EXPECT_FALSE(FacebookController::instance()->running());
        }();
    }
}

// Ann's friends with accounts, each with a level, coins and a record of its own; Eve
// (100005) and Henry (100008) have none.
void friendsWithAccounts(World& w) {
    const struct {
        const char* uuid;
        const char* fbId;
        int level;
        std::int64_t coin;
        int win, lose;
    } accounts[] = {
        {"B000000000000002", "100002", 2, 2000, 2, 1},
        {"B000000000000003", "100003", 3, 3000, 3, 1},
        {"B000000000000004", "100004", 4, 4000, 4, 1},
        {"B000000000000006", "100006", 6, 6000, 6, 1},
        {"B000000000000007", "100007", 7, 7000, 7, 1},
    };
    for (const auto& a : accounts) {
        account(w, a.uuid, std::string("Game") + a.fbId, a.fbId, [&](gs::PlayerState& p) {
            p.level = a.level;
            p.coin = a.coin;
            p.win = a.win;
            p.lose = a.lose;
        });
    }
}

std::shared_ptr<FacebookFriend> friendWithId(const std::string& id) {
    for (const auto& f : FacebookController::instance()->friends()) {
        if (f && f->id == id) return f;
    }
    return nullptr;
}

TEST_F(SocialTest, AFriendRecordCopiesOnlyLevelCoinsAndRecord) {
    const std::string picture = "http://127.0.0.1:8787/graph/100002/picture?width=120&height=120";
    struct Case {
        const char* key;
        nlohmann::json value;
    };
    const Case cases[] = {
        {"name", "Mallory"},
        {"id", "100099"},
        {"picture", {{"data", {{"is_silhouette", true}, {"url", "https://evil.example.com/p"}}}}},
        {"image", "https://evil.example.com/p"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        [&] {  // a failed assertion ends only this case
            World w({}, graphOptions());
            friendsWithAccounts(w);
            gs::ReplyScript extra;  // the first record's reply: Bob's
            extra.setKeys[c.key] = c.value;
            w.server->script(gs::FACEBOOK, extra);
            ASSERT_NO_FATAL_FAILURE(w.startUp());
            ASSERT_TRUE(w.h->tap(menutest::kMenu + "friends/EN"));
            ASSERT_TRUE(w.h->tap(kFriends + "facebook"));
            settle(w);
            ASSERT_EQ(w.server->requestsTo(gs::FACEBOOK).size(), 7u);
            EXPECT_EQ(w.server->requestsTo(gs::FACEBOOK)[0].fields["fb_id"], "100002");

            auto flow = FacebookController::instance();
            EXPECT_EQ(flow->friendIDs(),
                      (std::vector<std::string>{"100002", "100003", "100004", "100005", "100006",
                                                "100007", "100008"}));
            auto bob = flow->friends()[0];
            EXPECT_EQ(bob->id, "100002");
            EXPECT_EQ(bob->name, "Bob Chen");
            EXPECT_EQ(bob->url(), picture);
            EXPECT_FALSE(bob->picture->data->is_silhouette);
            // What the reply may copy is copied.
            EXPECT_EQ(bob->level, 2);
            EXPECT_EQ(bob->coin, 2000);
            EXPECT_EQ(bob->win(), 2);
            EXPECT_EQ(bob->lose(), 1);
            // The others are as their own replies made them.
            EXPECT_EQ(friendWithId("100003")->level, 3);
            EXPECT_EQ(friendWithId("100003")->name, "Cathy Wu");
            const auto rows = friendRows(w);
            EXPECT_NE(std::find(rows.begin(), rows.end(), "Bob Chen"), rows.end());
            EXPECT_EQ(std::find(rows.begin(), rows.end(), "Mallory"), rows.end());
        }();
    }
}

TEST_F(SocialTest, EachRecordReplyLandsOnTheFriendItWasAskedFor) {
    struct Case {
        const char* what;
        gs::ReplyScript first;  // for the reply to the ask named below
        std::size_t ask;        // 0-based: which record ask that reply answers
        bool retryWhileAsked;   // another call's retry comes while that ask is out
        int bobLevel;           // Bob's level after it all
    };
    gs::ReplyScript namesCathy;
    namesCathy.setKeys = {{"fb_id", "100003"}, {"id", "100003"}};
    gs::ReplyScript namesNone;
    namesNone.dropKeys = {"level", "coin", "record"};
    gs::ReplyScript slow;
    slow.delayMs = 2000;
    const Case cases[] = {
        {"a reply naming another friend", namesCathy, 0, false, 2},
        {"a reply with no game fields (fewer than asked)", namesNone, 0, false, 0},
        {"two replies to the first ask (a retry while it was out)", slow, 0, true, 2},
        {"two replies to the last ask", slow, 6, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        [&] {  // a failed assertion ends only this case
            World w({}, graphOptions());
            friendsWithAccounts(w);
            for (std::size_t i = 0; i < c.ask; ++i) {
                gs::ReplyScript asItIs;
                w.server->script(gs::FACEBOOK, asItIs);
            }
            w.server->script(gs::FACEBOOK, c.first);
            auto received = plat::create<BusCount>();
            EventManager::instance().register_(GameEvent::EVENT_FACEBOOK_RECV_FRIENDS,
                                               plat::listener(received.get(), &BusCount::on));
            ASSERT_NO_FATAL_FAILURE(w.startUp());
            ASSERT_TRUE(w.h->tap(menutest::kMenu + "friends/EN"));
            ASSERT_TRUE(w.h->tap(kFriends + "facebook"));
            if (c.retryWhileAsked) {
                for (int i = 0; i < 2000 && w.server->requestsTo(gs::FACEBOOK).size() <= c.ask; ++i)
                    w.h->advanceFrames(1);
                ASSERT_EQ(w.server->requestsTo(gs::FACEBOOK).size(), c.ask + 1);
                // The reconnect panel's retry of some other call: every registered step hears it.
                GameEvent retry(GameEvent::GAME_RECONNECT_EVENT);
                EventManager::instance().trigger(retry);
            }
            settle(w);
            w.h->advanceMs(3000);
            w.h->advanceFrames(30);

            const struct {
                const char* id;
                int level;
            } expected[] = {{"100002", c.bobLevel}, {"100003", 3}, {"100004", 4}, {"100005", 0},
                            {"100006", 6},          {"100007", 7}, {"100008", 0}};
            for (const auto& e : expected) {
                auto f = friendWithId(e.id);
                ASSERT_TRUE(f) << e.id;
                EXPECT_EQ(f->level, e.level) << e.id;
                EXPECT_EQ(f->coin, e.level * 1000.0) << e.id;
            }
            EXPECT_EQ(FacebookController::instance()->friends().size(), 7u);
            // The retry did ask again: one reply more than there are friends.
            EXPECT_EQ(w.server->requestsTo(gs::FACEBOOK).size(), c.retryWhileAsked ? 8u : 7u);
            EXPECT_EQ(received->count, 1);
            EXPECT_FALSE(FacebookController::instance()->running());
            EXPECT_FALSE(w.shows("loading"));
            EXPECT_EQ(friendRows(w).size(), 7u);
        }();
    }
}

TEST(FacebookLogging, IsOnOnlyInADevelopmentBuild) {
    struct Case {
        bool development;
        bool supported;
    };
    const Case cases[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.development ? "development" : "release") +
                     (c.supported ? ", supported" : ", unsupported"));
        Options o = recordingOptions();
        o.developmentBuild = c.development;
        o.boot = false;
        testing_support::AppHarness h(o);
        auto fb = h.recordingFacebook();
        fb->supportedFlag = c.supported;
        h.boot();
        EXPECT_EQ(fb->inits.size(), c.supported ? 1u : 0u);
        if (c.supported) {
            EXPECT_EQ(fb->inits[0], "000000000000000");  // FACEBOOK_APP_ID of the settings
            EXPECT_EQ(fb->loggingOn, c.development);
        }
        h.advanceFrames(2);
        EXPECT_EQ(GameConfig::bFacebookReady, c.supported);
    }
}

}  // namespace
}  // namespace socialtest
