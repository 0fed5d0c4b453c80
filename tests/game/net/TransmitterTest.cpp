/*
 * Drives a Transmitter through a fake HTTP client and checks which outcome events reach
 * EventManager and which late answers are dropped. The client records each accepted start, the
 * test calls the recorded handlers by hand, and the fixture's listeners turn each outcome event
 * into one line of text in `heard`. Time passes only when a test advances the headless backend,
 * whose frames call loop(), so time-outs and refused starts show up after such an advance. The two
 * tests at the end check NetEvent and CryptoHelper without the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/net/NetEvent.h"
#include "lib/net/Transmitter.h"
#include "lib/time/Clock.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Stage.h"
#include "util/CryptoHelper.h"
#include "util/EventManager.h"

namespace {

// A client whose loads the test finishes by hand, also after they were abandoned, to show
// that the transmitter itself drops what is stale.
class HandClient : public plat::HttpClient {
  public:
    // abandon() only sets a flag and leaves the handlers callable, so a test can still fire them
    // and see that the transmitter ignores them.
    struct Load : plat::HttpLoad {
        void abandon() override { abandoned = true; }
        bool abandoned = false;
    };
    // One accepted send with its handlers and its load, kept in order of sending: started[1] is
    // the second accepted send.
    struct Started {
        plat::HttpRequest request;
        plat::HttpHandlers handlers;
        std::shared_ptr<Load> load;
    };

    std::shared_ptr<plat::HttpLoad> start(const plat::HttpRequest& request,
                                          plat::HttpHandlers handlers,
                                          std::string& refusal) override {
        // A refusal returns no load and records nothing, so indexes into `started` count accepted
        // sends only.
        if (refuse) {
            refusal = "refused";
            return nullptr;
        }
        started.push_back({request, std::move(handlers), std::make_shared<Load>()});
        // The record and the caller share one load, so an abandon() by the transmitter can be read
        // from started[n].load.
        return started.back().load;
    }
    void poll() override {}

    bool refuse = false;
    // The next accepted start may move the elements, so a reference into this vector must not be
    // kept across a post() or get().
    std::vector<Started> started;
};

class TransmitterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        backend = std::make_unique<plat::HeadlessBackend>();
        client = std::make_shared<HandClient>();
        backend->setHttp(client);
        // The event manager is shared by the whole process, so listeners left by an earlier test
        // are cleared before these are added.
        EventManager::instance().destroy();
        for (const char* type : {NetEvent::STATE_COMPLETE, NetEvent::STATE_FAIL,
                                 NetEvent::STATE_IO_ERROR, NetEvent::STATE_TIMEOUT}) {
            // The listener reads `transmitter` when an event arrives, not now, so it may be
            // registered before the transmitter is created.
            EventManager::instance().register_(
                type, plat::Listener::fn([this](plat::Event& e) {
                    auto& n = static_cast<NetEvent&>(e);
                    // The last word is the busy state during the dispatch itself. A "REPLY" for
                    // protocol 3 gives "NetEventComplete 3 REPLY idle".
                    heard.push_back(n.type() + " " + std::to_string(n.protocol) + " " +
                                    n.data().value_or("<none>") +
                                    (transmitter->busy() ? " busy" : " idle"));
                }));
        }
        // The limit is 10000 ms; the time-out test stops at 9990 and then goes past it.
        transmitter = plat::create<Transmitter>(10000);
        backend->stage()->addEventListener(
            plat::Event::ENTER_FRAME,
            plat::Listener::fn([this](plat::Event&) { transmitter->loop(); }));
    }
    void TearDown() override {
        // The listeners go first because they dereference `transmitter`, which is null after the
        // reset below.
        EventManager::instance().destroy();
        transmitter.reset();
        backend.reset();
    }

    std::unique_ptr<plat::HeadlessBackend> backend;
    std::shared_ptr<HandClient> client;
    std::shared_ptr<Transmitter> transmitter;
    std::vector<std::string> heard;
};

TEST_F(TransmitterTest, OneRequestAtATimeAndIdleBeforeTheOutcomeIsHeard) {
    transmitter->post(3, "http://s/game/table", "BODY");
    // These two calls come while the first send is in flight. They are dropped, not queued, so
    // only one start is recorded.
    transmitter->post(4, "http://s/other", "IGNORED");
    transmitter->get(5, "http://s/ignored");
    ASSERT_EQ(client->started.size(), 1u);
    EXPECT_TRUE(transmitter->busy());
    auto& s = client->started[0];
    EXPECT_EQ(s.request.method, "POST");
    EXPECT_EQ(s.request.body, "BODY");
    s.handlers.onStatus(200);
    s.handlers.onComplete("REPLY");
    EXPECT_EQ(heard, (std::vector<std::string>{"NetEventComplete 3 REPLY idle"}));
    // A second completion of the same load is not a second outcome.
    s.handlers.onComplete("AGAIN");
    s.handlers.onIOError("late");
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(TransmitterTest, NonOkStatusIsAFailureWithTheBody) {
    transmitter->post(1, "http://s/x", "");
    // The transfer itself worked, so a 404 ends as a failure that still carries the body, not as
    // an IO error.
    client->started[0].handlers.onStatus(404);
    client->started[0].handlers.onComplete("missing");
    EXPECT_EQ(heard, (std::vector<std::string>{"NetEventFail 1 missing idle"}));
}

TEST_F(TransmitterTest, StatusIsResetAtEverySend) {
    transmitter->post(1, "http://s/x", "");
    client->started[0].handlers.onStatus(200);
    client->started[0].handlers.onComplete("first");
    EXPECT_EQ(transmitter->status(), 200);
    // The next response comes with no status notice: it has no 200 of its own.
    transmitter->post(2, "http://s/x", "");
    // post() itself clears the 200 of the first send. The completion below then finds status 0,
    // which does not count as OK, and is reported as a failure.
    EXPECT_EQ(transmitter->status(), 0);
    client->started[1].handlers.onComplete("second");
    EXPECT_EQ(heard.back(), "NetEventFail 2 second idle");
}

TEST_F(TransmitterTest, TimeOutAbandonsTheLoadAndDropsItsLateAnswer) {
    transmitter->post(6, "http://s/x", "");
    // 9990 ms is just short of the limit; the next 100 ms bring the total to 10090, past it.
    backend->advanceMs(9990);
    EXPECT_TRUE(heard.empty());
    backend->advanceMs(100);
    EXPECT_EQ(heard, (std::vector<std::string>{"NetEventTimeout 6 <none> idle"}));
    EXPECT_TRUE(client->started[0].load->abandoned);

    transmitter->post(7, "http://s/y", "");
    // Taken after the second post, because that post may have moved the elements of `started` and
    // left an earlier reference dangling.
    auto& late = client->started[0].handlers;
    // The first load answers while the second is in flight. It must not touch the status, add an
    // outcome or end the second send.
    late.onStatus(500);
    late.onComplete("late");
    late.onIOError("late");
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(transmitter->status(), 0);
    client->started[1].handlers.onStatus(200);
    client->started[1].handlers.onComplete("mine");
    EXPECT_EQ(heard.back(), "NetEventComplete 7 mine idle");
}

TEST_F(TransmitterTest, IOErrorCarriesNoData) {
    transmitter->post(8, "http://s/x", "");
    client->started[0].handlers.onStatus(0);
    client->started[0].handlers.onIOError("connection refused");
    EXPECT_EQ(heard, (std::vector<std::string>{"NetEventIOError 8 <none> idle"}));
    backend->advanceMs(20000);  // the clock was stopped
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(TransmitterTest, RefusedStartIsReportedOnALaterFrameWithoutArmingTheClock) {
    // A refused start must not be heard inside post() itself, so the failure waits for the next
    // frame. There is no load to time out, hence the timer stays stopped.
    client->refuse = true;
    transmitter->post(9, "http://s/x", "");
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(transmitter->timer()->isRunning());
    backend->advanceFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"NetEventIOError 9 <none> idle"}));
    backend->advanceMs(20000);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(TransmitterTest, RestoreDropsTheSendSilently) {
    transmitter->post(10, "http://s/x", "");
    // restore() goes idle at once and sends no event. Neither the late completion nor the passing
    // of the time limit may bring one afterwards.
    transmitter->restore();
    EXPECT_FALSE(transmitter->busy());
    EXPECT_TRUE(client->started[0].load->abandoned);
    client->started[0].handlers.onComplete("late");
    backend->advanceMs(20000);
    EXPECT_TRUE(heard.empty());
}

TEST_F(TransmitterTest, GetAppendsEachParameterWithASlash) {
    // Without parameters the URL goes out unchanged, query included. The restore() that follows is
    // needed, since a get() during a running send would be ignored.
    transmitter->get(-999, "https://graph.test/next?page=2");
    transmitter->restore();
    transmitter->get(-999, "http://s/a", {"b", "c"});
    ASSERT_EQ(client->started.size(), 2u);
    EXPECT_EQ(client->started[0].request.url, "https://graph.test/next?page=2");
    EXPECT_EQ(client->started[1].request.url, "http://s/a/b/c");
    EXPECT_EQ(client->started[1].request.method, "GET");
    EXPECT_TRUE(client->started[1].request.headers.empty());
    EXPECT_TRUE(client->started[1].request.body.empty());
}

TEST_F(TransmitterTest, ALoadInFlightKeepsItsTransmitterAlive) {
    // A weak pointer watches the object without keeping it alive. Once the fixture's own pointer
    // is reset, only the load in flight can still hold the transmitter.
    std::weak_ptr<Transmitter> weak = transmitter;
    transmitter->post(11, "http://s/x", "");
    // The frame listener dereferences `transmitter` too, so it has to go before the pointer
    // becomes null.
    backend->stage()->removeAllEventListeners();
    EventManager::instance().destroy();  // the fixture's listeners read `transmitter`
    transmitter.reset();
    ASSERT_FALSE(weak.expired());
    client->started[0].handlers.onStatus(200);
    client->started[0].handlers.onComplete("ok");
    client->started.clear();  // the client lets go of the finished load's handlers
    EXPECT_TRUE(weak.expired());
}

TEST(NetEvent, ConstructorKeepsDataAndTheSetterReadsResult) {
    // The constructor stores the text without reading it, so result stays 0 although the text says
    // 3. Only the setter below parses.
    NetEvent e(NetEvent::STATE_FAIL, 4, std::string(R"({"result":3})"));
    EXPECT_EQ(e.result, 0);
    EXPECT_EQ(e.data(), R"({"result":3})");
    EXPECT_FALSE(e.bubbles());
    EXPECT_FALSE(e.cancelable());
    // A number given as a string is accepted as well: "-6" becomes -6.
    e.data(std::string(R"({"result":"-6"})"));
    EXPECT_EQ(e.result, -6);
    // Text that cannot be parsed sets result back to 0 instead of leaving the earlier -6, and the
    // text is still kept.
    e.data(std::string("garbage"));
    EXPECT_EQ(e.result, 0);
    EXPECT_EQ(e.data(), "garbage");
    NetEvent none(NetEvent::STATE_TIMEOUT);
    EXPECT_EQ(none.protocol, -1);
    EXPECT_EQ(none.data(), std::nullopt);
}

TEST(CryptoHelper, IsStaticAndReversesItsOwnEnvelope) {
    try {
        // The constructor must throw; FAIL() is reached only if it does not.
        CryptoHelper helper;
        FAIL() << "constructed";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "This is static class!!");
    }
    EXPECT_STREQ(CryptoHelper::ALGORITHM, "des-ecb");
    const std::string text = R"({"result":1,"name":"玩家"})";
    // The round trip includes characters outside ASCII, so it also shows that multi-byte text
    // comes back unchanged.
    EXPECT_EQ(CryptoHelper::decrypt("35716248", CryptoHelper::encrypt("35716248", text)), text);
    EXPECT_EQ(CryptoHelper::encrypt("12345678", "abc"), "wkuY+tXAWA4=");
    EXPECT_EQ(CryptoHelper::decrypt("12345678", ""), "");
    // This is the text encrypt() gave above without its closing "=". decrypt() reports that as
    // nullopt, which a caller can tell from an empty result.
    EXPECT_EQ(CryptoHelper::decrypt("12345678", "wkuY+tXAWA4"), std::nullopt);
}

}  // namespace
