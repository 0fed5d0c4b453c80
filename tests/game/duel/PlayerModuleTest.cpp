/*
 * Tests the player's side of the table: sending the card pick to the server, handling the reply,
 * and showing signs, pile and hand names. The network tests run the real session code against an
 * in-process server that decrypts the request, keeps it and answers with the reply field,
 * encrypted with the same key. Requests move on only as frames advance, because the session loop
 * hangs on the stage's frame event. What comes out is seen in three places: netEvents for the
 * module's own events, bus for the loading and error events, and GameConfig for the stored pick.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "DuelSidesWorld.h"
#include "SessionManager.h"
#include "event/GameEvent.h"
#include "event/NetConnectionEvent.h"
#include "item/ActionMsg.h"
#include "item/BetCoin.h"
#include "item/CardResult.h"
#include "model/PickInfo.h"
#include "model/SecondBetInfo.h"
#include "module/PlayerModule.h"
#include "platform/backend/headless/InProcessHttpClient.h"
#include "platform/display/Clip.h"
#include "util/CryptoHelper.h"

namespace duel_sides_test {
namespace {

const std::string kKey = "35716248";

class PlayerModuleTest : public DuelSidesWorld {
  protected:
    void SetUp() override {
        DuelSidesWorld::SetUp();
        // The server answers from the fixture's reply member at the moment of the request, so a
        // test may replace that member up to then.
        http = std::make_shared<plat::InProcessHttpClient>(
            [this](const plat::HttpRequest& r) { return serve(r); });
        backend->setHttp(http);
        // Drops any session left from before, so that init below starts with a new one and its
        // requests go through the client just set.
        SessionManager::release();
        // Stands in for the main loop: without this listener no request would be sent or answered
        // however far the clock is advanced.
        backend->stage()->addEventListener(
            plat::Event::ENTER_FRAME,
            plat::Listener::fn([](plat::Event&) { SessionManager::instance().loop(); }));
        SessionManager::instance().init("http://game.test", kKey, 10000);
        GameConfig::game_playerInfo->token(std::string("tok-1"));
        for (const char* name :
             {GameEvent::GAME_LOADING_DISPLAY_EVENT, GameEvent::GAME_LOADING_HIDE_EVENT,
              GameEvent::GAME_ERROR_MESSAGE_EVENT}) {
            // Writes each event as its type, followed by a space and its argument if it has one.
            // The argument must be a std::string, since any_cast throws on another type.
            EventManager::instance().register_(
                name, plat::Listener::fn([this](plat::Event& e) {
                    std::string line = e.type();
                    auto& g = static_cast<GameEvent&>(e);
                    if (g.m_eventArgs.has_value())
                        line += " " + std::any_cast<std::string>(g.m_eventArgs);
                    bus.push_back(line);
                }));
        }
    }
    // Takes down in the reverse order of SetUp: the session goes first, while the world it runs in
    // still exists.
    void TearDown() override {
        SessionManager::release();
        DuelSidesWorld::TearDown();
    }

    plat::HttpResponse serve(const plat::HttpRequest& r) {
        auto plain = CryptoHelper::decrypt(kKey, r.body);
        // A body that does not decrypt is stored as an empty value, so the request still counts in
        // received and the field checks then fail.
        received.push_back(plain ? JsonValue::parse(*plain) : JsonValue());
        return {200, CryptoHelper::encrypt(kKey, reply.dump())};
    }

    // A dealt and sorted row whose pick ends with no tap: the two lowest cards.
    std::shared_ptr<PlayerModule> pickedModule() {
        auto module = plat::create<PlayerModule>();
        backend->stage()->addChild(module);
        // Listens before the pick is made, so that no event of the module can be missed.
        module->addEventListener(
            NetConnectionEvent::NET_EVENT, plat::Listener::fn([this](plat::Event& e) {
                netEvents.push_back(static_cast<NetConnectionEvent&>(e).detail());
            }));
        module->fnGameStart();
        module->fnDeal({40, 7, 33, 12, 51});
        // Gives the deal and the sorting time to end before the pick opens. From 40, 7, 33, 12, 51
        // the pick then falls on 7 and 12.
        advanceMs(4000);
        module->fnPickCard();
        // Ending the pick sends it off, but the reply comes only when the caller advances the
        // clock. A test can therefore look at the module, or destroy it, while the request is
        // still on its way.
        module->fnPickCardFinish();
        return module;
    }

    // The module keeps one handler on this event from sending the pick until a good reply, so 1
    // means that a retry is possible and 0 that the pick is settled or dropped.
    std::size_t reconnectCount() {
        return EventManager::instance().count(GameEvent::GAME_RECONNECT_EVENT);
    }

    std::shared_ptr<plat::InProcessHttpClient> http;
    // A good reply by default: result 1 and two different shown cards. Card 52 is the highest
    // number accepted.
    JsonValue reply = {{"result", 1},
                       {"game_id", 4321},
                       {"whos_turn", 1},
                       {"enemy_max_multiple", 3},
                       {"enemy_pick", {10, 52}}};
    std::vector<JsonValue> received;
    std::vector<std::string> bus;
    std::vector<std::string> netEvents;
};

TEST_F(PlayerModuleTest, PickSendsTheTwoPicksAndStoresTheReply) {
    auto module = pickedModule();
    EXPECT_EQ(module->pickedCards(), (std::vector<int32_t>{7, 12}));
    // The retry is registered together with the sending, before any answer is known.
    EXPECT_EQ(reconnectCount(), 1u);
    advanceMs(200);
    ASSERT_EQ(received.size(), 1u);
    const JsonValue& fields = received[0];
    EXPECT_EQ(fields.dump().find("tok-1") != std::string::npos, true);
    EXPECT_NE(fields.dump().find("\"player_pick\":[7,12]"), std::string::npos) << fields.dump();
    EXPECT_NE(fields.dump().find("\"game_id\":4321"), std::string::npos) << fields.dump();
    // Ends the test here if nothing was stored, as the next lines go through the pointer.
    ASSERT_TRUE(GameConfig::game_pickInfo);
    EXPECT_EQ(GameConfig::game_pickInfo->whos_turn, 1);
    EXPECT_EQ(GameConfig::game_pickInfo->enemy_pick, (std::vector<int32_t>{10, 52}));
    EXPECT_EQ(netEvents, std::vector<std::string>{"NET_PICK_FINISH_EVENT"});
    EXPECT_EQ(reconnectCount(), 0u);
    EXPECT_EQ(bus,
              (std::vector<std::string>{"GAME_LOADING_DISPLAY_EVENT", "GAME_LOADING_HIDE_EVENT"}));
    module->fnDestory();
}

// A reply counts as good only with result 1 and exactly two different shown cards within range.
// Anything else must store nothing and send no finish event, so the game does not go on with cards
// it cannot show.
TEST_F(PlayerModuleTest, ABadPickReplyTakesTheErrorPath) {
    const struct {
        const char* why;
        JsonValue reply;
        const char* error;
    } cases[] = {
        {"an error code", {{"result", -3}}, "onPick {\"result\":-3}"},
        {"no shown cards", {{"result", 1}, {"whos_turn", 0}}, "onPick {\"result\":1}"},
        {"one shown card", {{"result", 1}, {"enemy_pick", {4}}}, "onPick {\"result\":1}"},
        {"three shown cards", {{"result", 1}, {"enemy_pick", {4, 5, 6}}}, "onPick {\"result\":1}"},
        {"a card past the joker",
         {{"result", 1}, {"enemy_pick", {4, 53}}},
         "onPick {\"result\":1}"},
        {"a negative card", {{"result", 1}, {"enemy_pick", {-1, 5}}}, "onPick {\"result\":1}"},
        {"the same card twice", {{"result", 1}, {"enemy_pick", {9, 9}}}, "onPick {\"result\":1}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        reply = c.reply;
        bus.clear();
        netEvents.clear();
        // Without this, pick data from elsewhere could still be stored and hide whether this row's
        // reply was refused.
        GameConfig::game_pickInfo.reset();
        auto module = pickedModule();
        advanceMs(200);
        EXPECT_FALSE(GameConfig::game_pickInfo);
        EXPECT_TRUE(netEvents.empty());
        // The loading display is taken away before the error is announced, and the comparison is
        // strict about that order.
        EXPECT_EQ(bus,
                  (std::vector<std::string>{"GAME_LOADING_DISPLAY_EVENT", "GAME_LOADING_HIDE_EVENT",
                                            std::string("GAME_ERROR_MESSAGE_EVENT ") + c.error}));
        module->fnDestory();
        backend->stage()->removeChild(module);
    }
}

TEST_F(PlayerModuleTest, ALostPickStaysRegisteredAndTheRetrySendsTheSamePicks) {
    // The script is used up by one request. The first pick fails before it reaches serve, which is
    // why received stays empty, and the retry is answered normally.
    http->scriptNext(plat::HttpScript::failing("connection refused"));
    auto module = pickedModule();
    advanceMs(200);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(GameConfig::game_pickInfo);
    EXPECT_EQ(reconnectCount(), 1u);
    // The test sends the reconnect event itself. The module must have kept its picks, because
    // nothing is picked a second time.
    GameEvent retry(GameEvent::GAME_RECONNECT_EVENT);
    EventManager::instance().trigger(retry);
    advanceMs(200);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_NE(received[0].dump().find("\"player_pick\":[7,12]"), std::string::npos);
    EXPECT_EQ(netEvents, std::vector<std::string>{"NET_PICK_FINISH_EVENT"});
    EXPECT_EQ(reconnectCount(), 0u);
    module->fnDestory();
}

TEST_F(PlayerModuleTest, ADestroyedModuleDropsItsRetryAndIgnoresTheReply) {
    // The reply is due after 500 ms and the module is destroyed before that. The test and the
    // stage still hold the module, so it is its destroyed state that has to turn the late reply
    // away, not its absence.
    http->scriptNext(plat::HttpScript::delayed(500));
    auto module = pickedModule();
    module->fnDestory();
    EXPECT_EQ(reconnectCount(), 0u);
    advanceMs(1000);
    EXPECT_FALSE(GameConfig::game_pickInfo);
    EXPECT_TRUE(netEvents.empty());
}

// The pile lies in the upper layer during the player's decision and in the lower one while time is
// being bought, and a second decision must bring it back up. Turn sign and action sign replace
// each other: an action hides the first and shows the second.
TEST_F(PlayerModuleTest, TurnAndExchangeMoveThePileBetweenTheLayers) {
    auto module = plat::create<PlayerModule>();
    module->fnGameStart();
    EXPECT_TRUE(module->pile()->visible());
    module->fnPlayerDecision();
    EXPECT_TRUE(module->turnSign()->visible());
    EXPECT_EQ(module->pile()->parent(), module->upperLayer());
    module->fnAction("raise");
    EXPECT_EQ(module->m_strAction(), "raise");
    EXPECT_FALSE(module->turnSign()->visible());
    EXPECT_TRUE(module->actionSign()->visible());
    // The sign has one frame for each action: raise 1, call 2, fold 3.
    EXPECT_EQ(module->actionSign()->shownSign()->currentFrame(), 1);
    module->fnAction("fold");
    EXPECT_EQ(module->actionSign()->shownSign()->currentFrame(), 3);
    module->fnAction("call");
    EXPECT_EQ(module->actionSign()->shownSign()->currentFrame(), 2);
    // An unknown action is accepted without an error and the sign stands on frame 2, where call
    // has just put it.
    module->fnAction("other");
    EXPECT_EQ(module->actionSign()->shownSign()->currentFrame(), 2);
    module->fnHideDecision();
    EXPECT_FALSE(module->actionSign()->visible());
    module->fnBuyingTime();
    EXPECT_TRUE(module->turnSign()->visible());
    EXPECT_EQ(module->pile()->parent(), module->lowerLayer());
    module->fnPlayerDecision();
    EXPECT_EQ(module->pile()->parent(), module->upperLayer());
    module->fnDestory();
}

TEST_F(PlayerModuleTest, SignsAndBannerShowTheDisplayLanguage) {
    for (const char* lang : {"zh-TW", "en"}) {
        GameConfig::device_Language = lang;
        const std::string shown = std::string(lang) == "zh-TW" ? "TW" : "EN";
        const std::string other = shown == "TW" ? "EN" : "TW";
        // A new module for each language, created after the language is set. Both versions of the
        // sign exist under the same parent, and only the matching one may be visible.
        auto module = plat::create<PlayerModule>();
        auto sign = module->actionSign()->shownSign();
        EXPECT_EQ(sign->name(), shown);
        EXPECT_TRUE(sign->visible());
        EXPECT_FALSE(sign->parent()->getChildByName(other)->visible());
        EXPECT_EQ(module->cardResult()->shownName()->name(), shown);
        module->fnDestory();
    }
}

TEST_F(PlayerModuleTest, HandNamesPickTheirFrames) {
    const struct {
        const char* name;
        int frame;
    } cases[] = {{"1Pair", 1},          {"2Pair", 2},
                 {"3Cards", 3},         {"Joker3Cards", 3},
                 {"Straight", 4},       {"Fullhouse", 5},
                 {"JokerFullhouse", 5}, {"4Cards", 6},
                 {"Joker4Cards", 6},    {"RoyalStraightFlush", 7},
                 {"5Cards", 8}};
    for (const auto& c : cases) EXPECT_EQ(CardResult::fnFrameOf(c.name), c.frame) << c.name;

    auto module = plat::create<PlayerModule>();
    auto info = std::make_shared<SecondBetInfo>();
    info->player_reward = "Fullhouse";
    // The test keeps its own pointer to this object, so changing player_reward below is enough to
    // show another hand.
    GameConfig::game_2ndBetInfo = info;
    module->fnShowCardResult();
    EXPECT_TRUE(module->cardResult()->visible());
    EXPECT_EQ(module->cardResult()->shownName()->currentFrame(), 5);
    // A hand outside the table (the server names a flush, say) shows the plate without a
    // name, never the name of the hand before it.
    auto name = module->cardResult()->getChildByName("name");
    ASSERT_TRUE(name);
    // "Flush" and "StraightFlush" are both part of "RoyalStraightFlush", so these rows also show
    // that a name has to match as a whole.
    for (const char* other : {"Flush", "StraightFlush", "HighCard", ""}) {
        info->player_reward = other;
        module->fnShowCardResult();
        EXPECT_TRUE(module->cardResult()->getChildByName("plate")->visible()) << other;
        EXPECT_FALSE(name->visible()) << other;
    }
    // A hidden name must come back with the next known hand.
    info->player_reward = "2Pair";
    module->fnShowCardResult();
    EXPECT_TRUE(name->visible());
    EXPECT_EQ(module->cardResult()->shownName()->currentFrame(), 2);
    module->fnDestory();
}

}  // namespace
}  // namespace duel_sides_test
