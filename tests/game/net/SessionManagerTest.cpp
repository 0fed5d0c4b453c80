/*
 * Runs the session layer from request to callback against a server inside the process, with time
 * moved frame by frame. A request waits in a queue, is started by loop on the frame event, goes
 * out encrypted, is answered by serve or by a scripted failure, and reaches onDone or onFail on a
 * later frame. One call is in flight at a time. Replies come at frame step 3 and loop runs at step
 * 5, so an outcome and the start of the next waiting call can share a frame. The last tests follow
 * the key that ties a resend to the call left without an answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Protocol.h"
#include "SessionManager.h"
#include "lib/net/NetEvent.h"
#include "lib/net/Transmitter.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/InProcessHttpClient.h"
#include "platform/core/Trace.h"
#include "platform/display/Stage.h"
#include "platform/net/Cipher.h"
#include "platform/time/Scheduler.h"
#include "util/CryptoHelper.h"
#include "util/EventManager.h"

namespace {

// Both ends use this key: init hands it to the client, and serve decrypts and encrypts with it.
// Its length of eight characters is the one init accepts.
const std::string kKey = "35716248";
const std::string kBase = "http://game.test";

// The request's Idempotency-Key; empty when it has none.
std::string keyOf(const plat::HttpRequest& r) {
    auto it = r.headers.find("Idempotency-Key");
    return it == r.headers.end() ? std::string() : it->second;
}

// What a frame's outcome looked like to a caller.
struct Outcome {
    // The callback that ran and the event type it got, joined as in done:NetEventComplete.
    std::string type;
    std::int32_t protocol;
    std::int32_t result;
    // No value when no body came, as after a time-out; empty text when the body was there but
    // empty.
    std::optional<std::string> data;
    std::int64_t atMs;
};

class SessionTest : public ::testing::Test {
  protected:
    // The origin lets a test place the counter's fold inside a call. A test that needs another
    // origin, or a fresh frame count, runs TearDown and then calls this again.
    void start(std::int64_t counterOrigin = 0) {
        plat::HeadlessOptions options;
        options.counterOriginMs = counterOrigin;
        backend = std::make_unique<plat::HeadlessBackend>(options);
        http = std::make_shared<plat::InProcessHttpClient>(
            [this](const plat::HttpRequest& r) { return serve(r); });
        backend->setHttp(http);
        // Both singletons outlive a fixture, so listeners and queued calls of an earlier test must
        // go before the new stage begins to step the session. The frame listener asks for the
        // instance on each frame and so keeps no pointer to the released one.
        EventManager::instance().destroy();
        SessionManager::release();
        // The switcher's frame event: the client's per-frame step.
        backend->stage()->addEventListener(
            plat::Event::ENTER_FRAME,
            plat::Listener::fn([](plat::Event&) { SessionManager::instance().loop(); }));
        // The sink holds this fixture, so TearDown has to remove it before the fixture dies.
        plat::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void SetUp() override { start(); }
    void TearDown() override {
        // The sink goes first because it writes into traces. The singletons are emptied while the
        // backend still exists, and the backend goes last.
        plat::setTraceSink(nullptr);
        EventManager::instance().destroy();
        SessionManager::release();
        backend.reset();
    }

    // Kept out of SetUp because some tests act before it, for instance to register a listener
    // ahead of the session's own. 10000 is the time-out in milliseconds.
    void init() { SessionManager::instance().init(kBase, kKey, 10000); }

    // The game server's side: the envelope in, a reply out.
    plat::HttpResponse serve(const plat::HttpRequest& r) {
        arrivals.push_back(backend->nowMs());
        // A body that does not decrypt is recorded as null and not dropped, so received keeps one
        // entry for each entry in arrivals.
        auto plain = CryptoHelper::decrypt(kKey, r.body);
        received.push_back(plain ? JsonValue::parse(*plain) : JsonValue());
        JsonValue out = reply ? reply(r) : JsonValue{{"result", 1}};
        return {200, CryptoHelper::encrypt(kKey, out.dump())};
    }

    // The closure keeps who as a bare pointer, so the text must live until the callback has run;
    // the string literals passed here do.
    NetCallback recorder(const char* who) {
        return NetCallback::fn([this, who](NetEvent& e) {
            outcomes.push_back({std::string(who) + ":" + e.type(), e.protocol, e.result, e.data(),
                                backend->nowMs()});
        });
    }
    // Gives the two callbacks different names, so that the single outcomes list shows which of
    // them ran and in what order.
    void call(std::int32_t protocol, NetParams params = {}) {
        SessionManager::instance().request(protocol, std::move(params), recorder("done"),
                                           recorder("fail"));
    }

    std::unique_ptr<plat::HeadlessBackend> backend;
    std::shared_ptr<plat::InProcessHttpClient> http;
    // Left empty, serve answers with result 1; a test sets it to shape the replies.
    std::function<JsonValue(const plat::HttpRequest&)> reply;
    std::vector<std::int64_t> arrivals;
    std::vector<JsonValue> received;
    std::vector<Outcome> outcomes;
    std::vector<std::string> traces;
};

TEST_F(SessionTest, SendsTheEnvelopeToBaseUrlPlusRoute) {
    init();
    call(Protocol::USER_SIGNIN, {{"uuid", "0123456789ABCDEF"}, {"device", "ANDROID"}});
    backend->advanceFrames(1);
    ASSERT_EQ(http->requests().size(), 1u);
    const auto& r = http->requests()[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.url, "http://game.test/users/signin");
    ASSERT_EQ(r.headers.size(), 2u);
    EXPECT_EQ(r.headers.at("Content-type"), "application/json");
    // The sign-in changes the account: its key is 128 random bits in hexadecimal.
    EXPECT_EQ(keyOf(r).size(), 32u);
    EXPECT_EQ(keyOf(r).find_first_not_of("0123456789abcdef"), std::string::npos) << keyOf(r);
    // The plain text is compared letter by letter, so the fields must go out in the order in which
    // they were given.
    EXPECT_EQ(CryptoHelper::decrypt(kKey, r.body).value(),
              R"({"uuid":"0123456789ABCDEF","device":"ANDROID"})");

    backend->advanceFrames(1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].type, "done:NetEventComplete");
    EXPECT_EQ(outcomes[0].protocol, Protocol::USER_SIGNIN);
    EXPECT_EQ(outcomes[0].result, 1);
    EXPECT_EQ(outcomes[0].data, R"({"result":1})");
    // Neither the key nor the encrypted body may turn up in a trace line.
    for (const auto& line : traces) {
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        EXPECT_EQ(line.find(r.body), std::string::npos) << line;
    }
}

TEST_F(SessionTest, NothingHappensBeforeInit) {
    call(Protocol::GAME_TABLE);
    backend->advanceFrames(5);
    EXPECT_TRUE(http->requests().empty());
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(SessionTest, InitRefusesAKeyThatIsNotEightAsciiCharacters) {
    // Seven and nine characters miss the length by one on either side. The last entry has eight
    // bytes, but one of them is outside ASCII.
    for (const char* key : {"", "1234567", "123456789", "1234567\xe9"}) {
        EXPECT_THROW(SessionManager::instance().init(kBase, key, 10000), std::invalid_argument)
            << key;
    }
}

TEST_F(SessionTest, TwoCallsOfOneFrameGoOutOneAfterTheOthersOutcome) {
    init();
    call(Protocol::GAME_TABLE, {{"n", 1}});
    call(Protocol::IAP_PRODUCT, {{"n", 2}});
    backend->advanceFrames(1);  // frame 1: the first starts
    EXPECT_EQ(http->requests().size(), 1u);
    backend->advanceFrames(1);  // frame 2: its answer (step 3), then the second starts (step 5)
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].protocol, Protocol::GAME_TABLE);
    ASSERT_EQ(http->requests().size(), 2u);
    EXPECT_EQ(http->requests()[1].url, kBase + "/iap/product");
    backend->advanceFrames(1);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1].protocol, Protocol::IAP_PRODUCT);
    EXPECT_EQ(received[1]["n"], 2);
}

TEST_F(SessionTest, FieldsAreWrittenWhenTheCallStarts) {
    init();
    // Keeps the first call in flight for 500 ms, so that the next two are still in the queue when
    // their fields change.
    http->scriptNext(plat::HttpScript::delayed(500));
    call(Protocol::GAME_TABLE);
    // Handed over as a shared pointer, so the queued call refers to this very value and sees what
    // is added to it before the start.
    auto shared = std::make_shared<JsonValue>(JsonValue{{"actions", {"raise"}}});
    call(Protocol::GAME_FIRST_BET, shared);
    auto later = std::make_shared<std::vector<int>>(std::vector<int>{1});
    // A live parameter is a function that runs when the call starts, so it reads later after the
    // second element was added.
    call(Protocol::GAME_PICK, NetParams::live([later] {
             return JsonValue{{"player_pick", *later}};
         }));

    backend->advanceFrames(3);  // the first call is still in flight
    (*shared)["actions"].push_back("call");
    later->push_back(2);
    backend->advanceMs(1000);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[1]["actions"], JsonValue({"raise", "call"}));
    EXPECT_EQ(received[2]["player_pick"], JsonValue({1, 2}));
}

TEST_F(SessionTest, TimeOutReachesOnFailAtTheFirstFrameAfterTenSecondsAndALateAnswerIsDropped) {
    init();
    http->scriptNext(plat::HttpScript::delayed(12000));
    call(Protocol::GAME_OPEN_BET);
    backend->advanceFrames(1);
    // The time-out counts from the frame in which the call started, not from the moment it was
    // queued, so the send time is taken from the server's side.
    const std::int64_t sentAt = arrivals.at(0);

    while (outcomes.empty() && backend->nowMs() < 20000) backend->advanceFrames(1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].type, "fail:NetEventTimeout");
    EXPECT_EQ(outcomes[0].protocol, Protocol::GAME_OPEN_BET);
    EXPECT_EQ(outcomes[0].data, std::nullopt);
    EXPECT_EQ(outcomes[0].result, 0);
    EXPECT_GE(outcomes[0].atMs - sentAt, 10000);
    // 1000 / 60 is 16 in whole numbers, and 1 more gives 17 ms, the longest frame. Going back by
    // that much lands no later than the frame before, where less than 10000 ms had passed.
    EXPECT_LT(outcomes[0].atMs - 1000 / 60 - 1 - sentAt, 10000);  // the frame before was early

    // The next call is answered with its own reply; the first one's never arrives.
    reply = [](const plat::HttpRequest&) { return JsonValue{{"result", 2}}; };
    call(Protocol::GAME_PICK);
    // The first call's answer is due 12000 ms after it was sent, which falls inside these 5000 ms.
    // It must not be taken for the reply to the second call.
    backend->advanceMs(5000);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1].type, "done:NetEventComplete");
    EXPECT_EQ(outcomes[1].protocol, Protocol::GAME_PICK);
    EXPECT_EQ(outcomes[1].result, 2);
    // With nothing in flight, 20 more seconds must bring neither the dropped answer nor a second
    // time-out.
    backend->advanceMs(20000);
    EXPECT_EQ(outcomes.size(), 2u);
}

TEST_F(SessionTest, ElapsedTimeStaysRightWhenTheCounterFolds) {
    // SetUp has already built everything with the counter at 0, so that has to be taken down
    // before a start with another origin.
    TearDown();
    start(plat::Scheduler::kCounterModulus - 4000);  // folds 4 s into the call
    init();
    http->setDefaultScript(plat::HttpScript::never());
    call(Protocol::GAME_BUYING);
    backend->advanceFrames(1);
    // Relies on serve being run for the request even though the script never delivers its answer;
    // otherwise arrivals would be empty here.
    const std::int64_t sentAt = arrivals.at(0);
    while (outcomes.empty() && backend->nowMs() < 30000) backend->advanceFrames(1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].type, "fail:NetEventTimeout");
    // Within one millisecond of the unfolded clock: the first frame at or after 10001 ms.
    EXPECT_GE(outcomes[0].atMs - sentAt, 10000);
    // The bound is 10001 + 16 + 1 = 10018 ms: one millisecond lost at the fold, plus one frame
    // until the session is stepped again.
    EXPECT_LE(outcomes[0].atMs - sentAt, 10001 + 1000 / 60 + 1);
}

TEST_F(SessionTest, EmptyBodyWithStatus200ReachesOnDoneWithEmptyDataAndResultZero) {
    init();
    // An empty body counts as an answer and not as an undecodable reply. Its data is empty text,
    // which a caller can tell from the missing data of a time-out.
    http->scriptNext(plat::HttpScript::answer(200, ""));
    call(Protocol::VERSION);
    backend->advanceFrames(2);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].type, "done:NetEventComplete");
    EXPECT_EQ(outcomes[0].data, "");
    EXPECT_EQ(outcomes[0].result, 0);
}

TEST_F(SessionTest, UndecodableReplyIsAFailureWithTheRawBodyHeardByTheBusFirst) {
    // The reconnect panel registers before init; it must hear the failure before onFail.
    std::vector<std::string> order;
    auto overlay =
        plat::Listener::fn([&order](plat::Event& e) { order.push_back("overlay:" + e.type()); });
    EventManager::instance().register_(NetEvent::STATE_FAIL, overlay);
    init();
    // Each body fails at a different stage of decoding: the base64 text, the block length and the
    // padding.
    const std::string badBodies[] = {
        "not base64!",
        plat::base64Encode("7 bytes"),                        // not whole blocks
        CryptoHelper::encrypt("00000000", "{\"result\":1}"),  // another key: bad padding
    };
    for (const auto& body : badBodies) {
        outcomes.clear();
        order.clear();
        http->scriptNext(plat::HttpScript::rawBody(body));
        // Does not use call, because onFail has to write into the same order list as the overlay
        // for the sequence to be compared.
        SessionManager::instance().request(
            Protocol::GAME_TABLE, {}, recorder("done"), NetCallback::fn([&](NetEvent& e) {
                order.push_back("onFail:" + e.type());
                outcomes.push_back({e.type(), e.protocol, e.result, e.data(), 0});
            }));
        backend->advanceFrames(2);
        ASSERT_EQ(outcomes.size(), 1u) << body;
        EXPECT_EQ(outcomes[0].type, "NetEventFail");
        EXPECT_EQ(outcomes[0].data, body);
        EXPECT_EQ(outcomes[0].result, 0);
        EXPECT_EQ(order, (std::vector<std::string>{"overlay:NetEventFail", "onFail:NetEventFail"}));
    }
}

TEST_F(SessionTest, FailuresReachOnFailUnchanged) {
    init();
    // Scripts are used up in the order in which calls start: the first call gets the status 500
    // and the second the failed connection.
    http->scriptNext(plat::HttpScript::answer(500, "oops"));
    call(Protocol::USER_REFILL);
    http->scriptNext(plat::HttpScript::failing("connection refused"));
    call(Protocol::USER_REFILL);
    backend->advanceFrames(4);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].type, "fail:NetEventFail");
    EXPECT_EQ(outcomes[0].data, "oops");  // undecrypted
    EXPECT_EQ(outcomes[1].type, "fail:NetEventIOError");
    EXPECT_EQ(outcomes[1].data, std::nullopt);
}

TEST_F(SessionTest, RefusedStartIsAnIOErrorOnALaterFrameAndTheQueueMovesOn) {
    init();
    // The refusal comes while the call is being started, inside loop. Reporting it there would run
    // onFail in the same frame, so the outcome is held back for a later one.
    http->scriptNext(plat::HttpScript::refused("no route to host"));
    call(Protocol::PRIZE_LIST);
    call(Protocol::PRIZE_AMOUNT);
    backend->advanceFrames(1);
    EXPECT_TRUE(outcomes.empty());  // not inside the frame that tried
    EXPECT_NE(std::find(traces.begin(), traces.end(), "Unable to load get URL no route to host"),
              traces.end());
    backend->advanceFrames(1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].type, "fail:NetEventIOError");
    EXPECT_EQ(outcomes[0].protocol, Protocol::PRIZE_LIST);
    // The failed start must free the queue: the second call still goes out and is answered as
    // usual.
    backend->advanceFrames(2);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1].type, "done:NetEventComplete");
    EXPECT_EQ(outcomes[1].protocol, Protocol::PRIZE_AMOUNT);
}

TEST_F(SessionTest, OutcomesOfOtherTransmittersLeaveTheCallInFlightAlone) {
    init();
    http->scriptNext(plat::HttpScript::delayed(200));
    call(Protocol::FACEBOOK);
    backend->advanceFrames(1);
    for (const char* type : {NetEvent::STATE_COMPLETE, NetEvent::STATE_FAIL}) {
        // The event has a type that can end a call, but its protocol is not the one in flight.
        // Matching on type alone would end the call here with a foreign body.
        NetEvent page(type, -999, std::string("{\"data\":[]}"));
        EventManager::instance().trigger(page);
    }
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(SessionManager::instance().transmitter()->busy());
    backend->advanceMs(500);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].type, "done:NetEventComplete");
    EXPECT_EQ(outcomes[0].protocol, Protocol::FACEBOOK);
}

// Replies are reported at frame step 3, before the client's step at step 5: a call queued
// from onDone or onFail is never sent inside the callback, nor in the frame of the outcome,
// but on the next frame.
TEST_F(SessionTest, CallQueuedFromAnOutcomeStartsOnTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void(plat::InProcessHttpClient&)> script;
    };
    const std::vector<Case> cases = {
        {"reply", [](plat::InProcessHttpClient&) {}},
        {"I/O error",
         [](plat::InProcessHttpClient& h) { h.scriptNext(plat::HttpScript::failing("down")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts frames from the start, so it needs a new backend and an empty queue.
        TearDown();
        start();
        init();
        c.script(*http);
        // Stays at -1 until a callback runs, which shows after the first frame that no outcome
        // came too early.
        std::int64_t outcomeFrame = -1;
        std::size_t sentInsideCallback = 0;
        auto next = NetCallback::fn([&](NetEvent&) {
            outcomeFrame = backend->frameNumber();
            call(Protocol::GAME_TABLE);
            // Read right after queueing, still inside the callback: a count of 1 means that only
            // the sign-in has gone out.
            sentInsideCallback = http->requests().size();
        });
        // The same callback serves as onDone and onFail, since one case ends in a reply and the
        // other in an error.
        SessionManager::instance().request(Protocol::USER_SIGNIN, {}, next, next);
        backend->advanceFrames(1);
        EXPECT_EQ(outcomeFrame, -1);
        backend->advanceFrames(1);
        EXPECT_EQ(outcomeFrame, 2);
        EXPECT_EQ(sentInsideCallback, 1u);
        EXPECT_EQ(http->requests().size(), 1u);  // not in the frame of the outcome
        backend->advanceFrames(1);
        ASSERT_EQ(http->requests().size(), 2u);
        EXPECT_EQ(http->requests()[1].url, kBase + "/game/table");
        EXPECT_EQ(backend->frameNumber(), 3);
    }
}

TEST_F(SessionTest, RouteNumbersOutsideTheTableAreNotSent) {
    init();
    for (std::int32_t p : {-1, 30, 31, -999}) call(p);
    // A bad number is turned away at the request itself. Nothing enters the queue that could hold
    // up later calls, and neither callback is told.
    EXPECT_EQ(SessionManager::instance().queued(), 0u);
    backend->advanceFrames(5);
    EXPECT_TRUE(http->requests().empty());
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(SessionTest, MissingCallbacksAreFine) {
    init();
    SessionManager::instance().request(Protocol::GAME_TABLE);
    // Scripts take effect when a call starts, not when it is requested, so these two fit the first
    // two calls. The first of those has no callbacks and the second lacks onFail; only the third,
    // which has no script left, reports an outcome.
    http->scriptNext(plat::HttpScript::failing("down"));
    http->scriptNext(plat::HttpScript::failing("down"));
    SessionManager::instance().request(Protocol::GAME_TABLE, {}, recorder("done"));
    call(Protocol::GAME_PICK);
    backend->advanceFrames(8);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].type, "done:NetEventComplete");
    EXPECT_EQ(outcomes[0].protocol, Protocol::GAME_PICK);
}

TEST_F(SessionTest, OnlyCallsThatChangeTheAccountCarryAKeyAndEachNewCallANewOne) {
    init();
    call(Protocol::GAME_TABLE, {{"token", "t"}});
    // The two exchanges have the same route and fields, so only the answer between them can make
    // the second a new operation.
    call(Protocol::USER_EXCHANGE, {{"token", "t"}, {"exchange_diamond", 10}});
    call(Protocol::USER_EXCHANGE, {{"token", "t"}, {"exchange_diamond", 10}});
    call(Protocol::MONEY_RANK, {{"token", "t"}});
    backend->advanceFrames(10);
    const auto& sent = http->requests();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(keyOf(sent[0]), "");
    EXPECT_EQ(keyOf(sent[3]), "");
    ASSERT_NE(keyOf(sent[1]), "");
    // The first exchange was answered: the second is an operation of its own.
    EXPECT_NE(keyOf(sent[2]), keyOf(sent[1]));
}

TEST_F(SessionTest, ACallThatHadNoAnswerIsSentAgainWithItsKeyAndTheSameBody) {
    using Script = std::function<void(plat::InProcessHttpClient&)>;
    // In these cases the client cannot know whether the server carried out the call. A resend
    // therefore has to carry the same key, so that the server can recognise it.
    const std::pair<const char*, Script> failures[] = {
        {"time-out", [](plat::InProcessHttpClient& h) { h.scriptNext(plat::HttpScript::never()); }},
        {"I/O error",
         [](plat::InProcessHttpClient& h) { h.scriptNext(plat::HttpScript::failing("reset")); }},
        {"status 500",
         [](plat::InProcessHttpClient& h) { h.scriptNext(plat::HttpScript::answer(500, "")); }},
        {"undecodable",
         [](plat::InProcessHttpClient& h) { h.scriptNext(plat::HttpScript::rawBody("??")); }},
    };
    init();
    for (const auto& [what, fail] : failures) {
        SCOPED_TRACE(what);
        // Empties the list, so that the indexes below count from this round's first call.
        http->clearRequests();
        const NetParams raise{{"token", "t"}, {"skill", 2}};
        fail(*http);
        call(Protocol::SKILL_RAISE, raise);
        // 11000 ms covers the time-out of 10000, the slowest of these failures; the others are
        // over within a few frames.
        backend->advanceMs(11000);
        // The retry, and calls that are other operations: another body, another route.
        call(Protocol::SKILL_RAISE, {{"token", "t"}, {"skill", 3}});
        call(Protocol::USER_REFILL, {{"token", "t"}, {"skill", 2}});
        // Two other calls have been queued since the failure, so the key must be remembered by
        // operation and not just for the latest call.
        call(Protocol::SKILL_RAISE, raise);
        // Answered now: the same fields again are a new raise.
        call(Protocol::SKILL_RAISE, raise);
        backend->advanceFrames(12);
        const auto& sent = http->requests();
        ASSERT_EQ(sent.size(), 5u);
        const std::string first = keyOf(sent[0]);
        // Stops here if there is no key, since comparing the later keys with an empty one would
        // prove nothing.
        ASSERT_NE(first, "");
        EXPECT_NE(keyOf(sent[1]), first);
        EXPECT_NE(keyOf(sent[2]), first);
        EXPECT_EQ(keyOf(sent[3]), first);
        EXPECT_EQ(sent[3].body, sent[0].body);
        EXPECT_NE(keyOf(sent[4]), first);
        EXPECT_NE(keyOf(sent[4]), "");
    }
}

TEST_F(SessionTest, ARetryAfterANewSignInIsTheSameOperationWithTheNewToken) {
    init();
    http->scriptNext(plat::HttpScript::failing("reset"));
    call(Protocol::USER_EXCHANGE, {{"token", "old"}, {"exchange_diamond", 10}});
    backend->advanceFrames(4);
    // Differs from the first call in the token only. An operation is recognised by its route and
    // its other fields, so the key carries over although the body, which has the new token, is not
    // the same.
    call(Protocol::USER_EXCHANGE, {{"token", "new"}, {"exchange_diamond", 10}});
    backend->advanceFrames(4);
    const auto& sent = http->requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(keyOf(sent[1]), keyOf(sent[0]));
    EXPECT_EQ(CryptoHelper::decrypt(kKey, sent[1].body).value(),
              R"({"token":"new","exchange_diamond":10})");
}

}  // namespace
