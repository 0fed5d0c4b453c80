/*
 * Checks the voice player from its list to its clips. It fetches an XML list over HTTP, takes the
 * clips of one named section, loads them one after the other through the sound backend, reports
 * when all are done and then plays them by name. The HTTP client here answers only when a test
 * calls a stored handler, so a test decides the order of replies, failures and new requests. The
 * player is a singleton and is therefore reset around each test.
 */
#include <gtest/gtest.h>

#include <any>
#include <deque>

#include "PresentationPlatform.h"
#include "event/QXZVoiceEvent.h"
#include "handler/QXZVoiceHandler.h"
#include "platform/net/Http.h"

namespace presentation_test {
namespace {

// Answers each GET by hand.
class ScriptedHttp : public plat::HttpClient {
  public:
    // One started request with the handlers to answer it. Abandoning only sets a flag, so a test
    // can still see the request afterwards.
    struct Pending : plat::HttpLoad {
        plat::HttpRequest request;
        plat::HttpHandlers handlers;
        bool abandoned = false;
        void abandon() override { abandoned = true; }
    };
    std::shared_ptr<plat::HttpLoad> start(const plat::HttpRequest& request,
                                          plat::HttpHandlers handlers, std::string&) override {
        auto p = std::make_shared<Pending>();
        p->request = request;
        p->handlers = std::move(handlers);
        // The same object is kept here and returned to the player, so it outlives the player's own
        // hold. The index is the starting order: loads[1] is the second request of a test.
        loads.push_back(p);
        return p;
    }
    // Nothing is answered from polling; replies come only from the test.
    void poll() override {}
    std::deque<std::shared_ptr<Pending>> loads;
};

// Stands for a screen: listens to the voice player as the screen base does.
class VoiceListener : public plat::Object {
  public:
    // The player must not own the screen through this registration: a test below drops its only
    // pointer and expects the screen to be freed.
    void construct() override {
        QXZVoiceHandler::fnGetInstance()->addEventListener(
            QXZVoiceEvent::VOICE_EVENT, plat::listener(this, &VoiceListener::onVoice));
    }
    void onVoice(plat::Event& e) {
        auto& ve = dynamic_cast<QXZVoiceEvent&>(e);
        details.push_back(ve.detail());
        // Only events with a payload add to args, so args can be shorter than details. The cast
        // throws unless the payload is exactly a std::string.
        if (ve.m_eventArgs.has_value()) args.push_back(std::any_cast<std::string>(ve.m_eventArgs));
    }
    std::vector<std::string> details;
    std::vector<std::string> args;
};

class QXZVoiceHandlerTest : public PresentationPlatform {
  protected:
    // The base sets up the platform first, then its HTTP client is replaced, and the player is
    // reset last so that the next fetch finds the scripted client in place.
    void SetUp() override {
        PresentationPlatform::SetUp();
        http = std::make_shared<ScriptedHttp>();
        plat::platform().http = http;
        QXZVoiceHandler::fnResetForTest();
    }
    // The reverse order of the set-up: the player is reset before the base takes its own things
    // down.
    void TearDown() override {
        QXZVoiceHandler::fnResetForTest();
        PresentationPlatform::TearDown();
    }
    std::shared_ptr<ScriptedHttp> http;
};

TEST_F(QXZVoiceHandlerTest, IdlePlayerLoadsAndPlaysNothing) {
    auto voice = QXZVoiceHandler::fnGetInstance();
    voice->fnPauseVoice();
    voice->fnResume();
    voice->fnDestory();
    EXPECT_TRUE(sound->plays().empty());
    EXPECT_EQ(sound->loadsStarted(), 0u);
    EXPECT_TRUE(http->loads.empty());
}

TEST_F(QXZVoiceHandlerTest, ADroppedListenerIsNeitherKeptAliveNorReached) {
    auto voice = QXZVoiceHandler::fnGetInstance();
    auto screen = plat::create<VoiceListener>();
    std::weak_ptr<VoiceListener> watch = screen;
    screen.reset();
    // The test held the only pointer of its own, so an expired watch proves that the player holds
    // none.
    EXPECT_TRUE(watch.expired());
    QXZVoiceEvent e(QXZVoiceEvent::VOICE_EVENT, QXZVoiceEvent::VOICE_DOWNLOAD_COMPLETE);
    voice->dispatchEvent(e);  // must not reach the freed listener (ASan would see it)
    EXPECT_FALSE(voice->hasEventListener(QXZVoiceEvent::VOICE_EVENT));
}

TEST_F(QXZVoiceHandlerTest, ListedClipsLoadOneByOneSkippingFailuresAndPlayByName) {
    auto voice = QXZVoiceHandler::fnGetInstance();
    auto screen = plat::create<VoiceListener>();
    voice->fnLoadXMLFile("http://127.0.0.1/voice.xml", "menu");
    ASSERT_EQ(http->loads.size(), 1u);
    EXPECT_EQ(http->loads[0]->request.method, "GET");
    // Only the clips of the menu section are taken. The lobby clip x.mp3 never shows up among the
    // pending loads.
    http->loads[0]->handlers.onComplete(
        "<voices><lobby><voice name=\"x\" url=\"x.mp3\"/></lobby>"
        "<menu><voice name=\"hi\" url=\"hi.mp3\"/><voice name=\"bad\" url=\"bad.mp3\"/>"
        "<voice name=\"bye\" url=\"bye.mp3\"/></menu></voices>");
    // One clip is pending at a time; the next starts when the one before has loaded or failed.
    EXPECT_EQ(sound->pendingLoads(), std::vector<std::string>{"hi.mp3"});
    sound->completeLoad("hi.mp3");
    EXPECT_EQ(sound->pendingLoads(), std::vector<std::string>{"bad.mp3"});
    sound->failLoad("bad.mp3");
    // Two of the three clips are settled, but the event waits for the last one.
    EXPECT_TRUE(screen->details.empty());
    sound->completeLoad("bye.mp3");
    EXPECT_TRUE(voice->downloadsComplete());
    // Three clips were listed and bad.mp3 failed, so two remain.
    EXPECT_EQ(voice->clips().size(), 2);
    EXPECT_EQ(screen->details, std::vector<std::string>{"VOICE_DOWNLOAD_COMPLETE"});

    // A failed clip is treated as an unknown name: no sound, but an event that carries the name
    // asked for.
    voice->fnPlayVoice("bad");
    EXPECT_EQ(screen->details.back(), "VOICE_NULL");
    EXPECT_EQ(screen->args, std::vector<std::string>{"bad"});

    voice->m_nVolume(0.7);
    voice->fnPlayVoice("hi");
    auto play = sound->lastPlay();
    EXPECT_EQ(play->soundName(), "hi.mp3");
    EXPECT_EQ(play->volume(), 0.7);
    sound->advance(120);
    voice->fnPauseVoice();
    voice->fnResume();
    EXPECT_EQ(sound->lastPlay()->startPosition(), 120);
    sound->end(sound->lastPlay());
    EXPECT_EQ(screen->details.back(), "VOICE_PLAY_FINISHED");
}

TEST_F(QXZVoiceHandlerTest, ANewListDropsTheClipLoadsOfThePreviousOne) {
    auto voice = QXZVoiceHandler::fnGetInstance();
    voice->fnLoadXMLFile("http://127.0.0.1/a.xml", "menu");
    http->loads[0]->handlers.onComplete(
        "<v><menu><voice name=\"a1\" url=\"a1.mp3\"/><voice name=\"a2\" url=\"a2.mp3\"/>"
        "</menu></v>");
    // The clip a1 is still loading here and a2 is waiting. The new list drops both, so only b1 is
    // pending afterwards and only b1 is counted.
    voice->fnLoadXMLFile("http://127.0.0.1/b.xml", "menu");
    http->loads[1]->handlers.onComplete("<v><menu><voice name=\"b1\" url=\"b1.mp3\"/></menu></v>");
    EXPECT_EQ(sound->pendingLoads(), std::vector<std::string>{"b1.mp3"});
    sound->completeLoad("b1.mp3");
    EXPECT_TRUE(voice->downloadsComplete());
    EXPECT_EQ(voice->clips().size(), 1);
}

TEST_F(QXZVoiceHandlerTest, AListThatFailsCountsAsDoneAndAMissingSectionWaits) {
    auto voice = QXZVoiceHandler::fnGetInstance();
    auto screen = plat::create<VoiceListener>();
    voice->fnLoadXMLFile("http://127.0.0.1/voice.xml", "menu");
    // A list that cannot be fetched ends the download at once with the usual event, so a screen
    // waiting for it is not held up.
    http->loads[0]->handlers.onIOError("refused");
    EXPECT_TRUE(voice->downloadsComplete());
    EXPECT_EQ(screen->details, std::vector<std::string>{"VOICE_DOWNLOAD_COMPLETE"});

    voice->fnLoadXMLFile("http://127.0.0.1/voice.xml", "battle");
    // The reply has a menu section but not the battle section asked for, so the download never
    // counts as complete.
    http->loads[1]->handlers.onComplete("<voices><menu/></voices>");
    voice->fnDownloadStart();  // the list is missing: checks again every 500 ms
    advanceMs(2000);
    EXPECT_FALSE(voice->downloadsComplete());
    // After 2000 ms, four checks of 500 ms, just one timer is pending: the checks do not pile up.
    // The destroy call must remove that one too.
    EXPECT_EQ(scheduler->pendingCount(), 1u);
    voice->fnDestory();
    EXPECT_EQ(scheduler->pendingCount(), 0u);
}

}  // namespace
}  // namespace presentation_test
