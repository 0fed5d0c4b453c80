/*
 * Drives the player's betting bar through fake taps and a fake clock and checks which raises it
 * offers, what it sends out and how it shuts down. A test opens a turn with the player's units,
 * the opponent's units and a ratio, then reads the buttons or taps them. Tests that tap put the
 * bar on the backend's stage through makeBar and compare the events and sounds gathered by the
 * shared base fixture. Tests of labels and ring timing create the bar off the stage, so no frame
 * advance moves its clips.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "DuelSidesWorld.h"
#include "item/BtnCall.h"
#include "item/BtnFold.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "ui/PlayerActionAll.h"

namespace duel_sides_test {
namespace {

class PlayerActionAllTest : public DuelSidesWorld {
  protected:
    // A tap is aimed in stage coordinates, so the bar has to be on the stage before tapOn is used.
    // The stage then holds a reference too, and a test that counts live objects must take the bar
    // off again.
    std::shared_ptr<PlayerActionAll> makeBar() {
        auto bar = plat::create<PlayerActionAll>();
        backend->stage()->addChild(bar);
        record(bar);
        return bar;
    }
    // The cast is unchecked: the object passed in must really be a Clip.
    static int frameOf(const plat::DisplayObjectPtr& obj) {
        return std::static_pointer_cast<plat::Clip>(obj)->currentFrame();
    }
    // Besides collecting the offered raises, this checks that three signs agree for each button:
    // mouse input, the frame (1 when open, 4 when closed) and the visible ring. Raise numbers
    // start at 1, not 0.
    std::set<int> enabledRaises(const std::shared_ptr<PlayerActionAll>& bar) {
        std::set<int> out;
        for (int k = 1; k <= 6; ++k) {
            auto btn = bar->raiseButton(k);
            const bool on = btn->mouseEnabled();
            EXPECT_EQ(frameOf(btn), on ? 1 : 4) << k;
            EXPECT_EQ(bar->ring(k)->visible(), on) << k;
            if (on) out.insert(k);
        }
        return out;
    }
    // Aims at the centre of the object's bounds as seen from the stage. It taps closed buttons
    // just as well, which the tests use to show that nothing happens.
    void tapOn(const plat::DisplayObjectPtr& obj) {
        auto b = obj->getBounds(backend->stage().get());
        backend->tap(b.x + b.width / 2, b.y + b.height / 2);
        backend->advanceFrames(1);  // taps reach the tree at the next frame
    }
};

// Raise k is offered when player + k is above the opponent's units and not above the whole part of
// the ratio. For 2 against 3 at ratio 4, raise 1 gives 3 and merely equals the opponent, raise 2
// gives 4 and fits, raise 3 gives 5 and is too much, so the set is {2}.
TEST_F(PlayerActionAllTest, RaiseRangesOfBothRounds) {
    const struct {
        const char* why;
        int player, enemy;
        double ratio;
        std::set<int> enabled;
    } cases[] = {
        {"round one opens level, ratio 4", 0, 0, 4, {1, 2, 3, 4}},
        {"round two opens level, ratio 6", 0, 0, 6, {1, 2, 3, 4, 5, 6}},
        {"opponent ahead by 2, ratio 6", 0, 2, 6, {3, 4, 5, 6}},
        {"opponent at 4, player at 1, ratio 4", 1, 4, 4, {}},
        {"player at the ratio cap", 4, 4, 4, {}},
        {"worked example: 2 against 3, ratio 4", 2, 3, 4, {2}},
        {"player ahead: only raises beyond the lead", 3, 1, 6, {1, 2, 3}},
        {"a ratio with a fraction is cut", 0, 0, 4.7, {1, 2, 3, 4}},
        {"a ratio above six offers all six", 0, 0, 9, {1, 2, 3, 4, 5, 6}},
    };
    // One bar serves all the rows, so a row also shows that nothing of the row before it stays
    // open.
    auto bar = makeBar();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        bar->fnShow1STBetAction(c.player, c.enemy, c.ratio);
        EXPECT_TRUE(bar->actions()->visible());
        EXPECT_TRUE(bar->actions()->mouseChildren());
        EXPECT_EQ(enabledRaises(bar), c.enabled);
        // Call and fold are on their open frame in every row, also where the set of raises is
        // empty.
        EXPECT_EQ(frameOf(bar->callButton()->button()), 1);
        EXPECT_EQ(frameOf(bar->foldButton()->button()), 1);
        bar->fnDisableAction();
    }
}

TEST_F(PlayerActionAllTest, ARaiseTapSendsOneEventWithItsUnitsAndClosesTheBar) {
    auto bar = makeBar();
    bar->fnShow1STBetAction(0, 2, 6);
    const int system46 = plays("system46");
    EXPECT_EQ(system46, 1);
    // With the opponent at 2 and the player at 0, raise 2 would only draw level, so the button is
    // closed. Raise 4 is inside the range of 3 to 6.
    tapOn(bar->raiseButton(2));  // not offered: nothing
    EXPECT_TRUE(events.empty());
    tapOn(bar->raiseButton(4));
    EXPECT_EQ(events, std::vector<std::string>{"POKER_PLAYER_RAISE_EVENT 4"});
    EXPECT_EQ(plays("000"), 1);
    // The first accepted tap closes the whole bar at once. The two taps that follow must add
    // neither an event nor a click sound, otherwise one turn could send two decisions.
    EXPECT_FALSE(bar->actions()->mouseChildren());
    EXPECT_EQ(enabledRaises(bar), std::set<int>{});
    EXPECT_EQ(frameOf(bar->callButton()->button()), 4);
    tapOn(bar->raiseButton(4));
    tapOn(bar->callButton()->button());
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(plays("000"), 1);
}

TEST_F(PlayerActionAllTest, CallAndFoldAreOpenAtEveryTurn) {
    auto bar = makeBar();
    // Neither turn here offers a raise: from 4 any raise passes the ratio of 4, and from 1 even
    // raise 3 only equals the opponent's 4. Call and fold must still work, or the player would
    // have no move left.
    bar->fnShow1STBetAction(4, 4, 4);
    tapOn(bar->callButton()->button());
    bar->fnShow1STBetAction(1, 4, 4);
    tapOn(bar->foldButton()->button());
    EXPECT_EQ(events,
              (std::vector<std::string>{"POKER_PLAYER_CALL_EVENT", "POKER_PLAYER_FOLD_EVENT"}));
}

TEST_F(PlayerActionAllTest, OkHidesItselfBeforeItsEventGoesOut) {
    auto bar = makeBar();
    EXPECT_FALSE(bar->okButton()->visible());
    bar->fnShowOk();
    EXPECT_FALSE(bar->actions()->visible());
    EXPECT_TRUE(bar->okButton()->visible());
    bool hiddenFirst = false;
    // The visibility is read inside the listener because after the tap it would be false in either
    // order. The flag starts as false, so the check also fails if the event never arrives.
    bar->addEventListener(PokerEvent::POKER_EVENT, plat::Listener::fn([&](plat::Event&) {
                              hiddenFirst = !bar->okButton()->visible();
                          }));
    tapOn(bar->okButton());
    EXPECT_EQ(events, std::vector<std::string>{"POKER_PLAYER_OK_EVENT"});
    EXPECT_TRUE(hiddenFirst);
    EXPECT_EQ(plays("000"), 1);
}

TEST_F(PlayerActionAllTest, RaiseLabelsShowTheAmountsOfTheTable) {
    // The bet is set before the bar is created, and no turn is opened, so the labels must be
    // filled in without one. Label k shows k times the bet: 3 x 500 = 1500 becomes "1.5K", while
    // 500 stays below a thousand and is written out.
    GameConfig::game_table->bet = 500;
    auto bar = plat::create<PlayerActionAll>();
    const std::vector<std::string> labels = {"500", "1K", "1.5K", "2K", "2.5K", "3K"};
    for (int k = 1; k <= 6; ++k) {
        auto btn = std::static_pointer_cast<plat::Container>(bar->raiseButton(k));
        auto text =
            btn->getChildByNameAs<plat::Container>("btn")->getChildByNameAs<plat::TextField>(
                "txt_coin");
        EXPECT_EQ(text->text(), labels[static_cast<std::size_t>(k - 1)]) << k;
    }
}

TEST_F(PlayerActionAllTest, ChineseDevicesGetChineseLabelsAndButtons) {
    GameConfig::device_Language = "zh-TW";
    GameConfig::game_table->bet = 5000;
    auto bar = plat::create<PlayerActionAll>();
    // The Chinese unit stands for ten thousand, so 5000 is still written in full, 2 x 5000 is one
    // unit and 3 x 5000 = 15000 is one and a half.
    const std::vector<std::string> labels = {"5000", "1萬", "1.5萬", "2萬", "2.5萬", "3萬"};
    for (int k = 1; k <= 6; ++k) {
        auto btn = std::static_pointer_cast<plat::Container>(bar->raiseButton(k));
        auto text =
            btn->getChildByNameAs<plat::Container>("btn")->getChildByNameAs<plat::TextField>(
                "txt_coin");
        EXPECT_EQ(text->text(), labels[static_cast<std::size_t>(k - 1)]) << k;
    }
    EXPECT_EQ(bar->callButton()->button()->name(), "TW");
    EXPECT_EQ(bar->foldButton()->button()->name(), "TW");
}

TEST_F(PlayerActionAllTest, RingsReplayEveryTwoSecondsAndPauseWithTheApp) {
    auto bar = plat::create<PlayerActionAll>();  // off the stage: the rings stay on their frame
    bar->fnShow1STBetAction(0, 0, 4);
    auto ring = bar->ring(1);
    EXPECT_TRUE(ring->isPlaying());
    EXPECT_EQ(ring->currentFrame(), 2);
    // Frame 7 serves as a marker. The ring is stopped there, so a later frame 2 can only come from
    // the replay timer.
    ring->gotoAndStop(7);
    // 1970 ms is just short of the interval and the next 40 ms carry the clock to 2010, past the
    // replay at 2000.
    advanceMs(1970);
    EXPECT_EQ(ring->currentFrame(), 7);
    advanceMs(40);
    EXPECT_EQ(ring->currentFrame(), 2);
    EXPECT_TRUE(ring->isPlaying());

    // Paused 1500 ms into an interval: after the resume the whole 2000 ms again.
    ring->gotoAndStop(7);
    advanceMs(1500);
    bar->fnPause();
    advanceMs(5000);
    EXPECT_EQ(ring->currentFrame(), 7);
    bar->fnResume();
    // Had the pause kept the remaining 500 ms, the ring would have replayed long before this point
    // and left frame 7.
    advanceMs(1970);
    EXPECT_EQ(ring->currentFrame(), 7);
    advanceMs(40);
    EXPECT_EQ(ring->currentFrame(), 2);

    // Closed: the rings stop and hide, and a resume does not start the replay.
    bar->fnDisableAction();
    EXPECT_FALSE(ring->visible());
    EXPECT_EQ(ring->currentFrame(), 1);
    // A resume must look at whether a turn is open, since the app can come back to the front
    // between turns.
    bar->fnResume();
    EXPECT_FALSE(bar->ringTimerRunning());
    bar->fnDestory();
}

TEST_F(PlayerActionAllTest, ATurnOpenedInTheBackgroundStartsItsRingsOnResume) {
    // While the app is paused, opening a turn leaves the ring timer off. The flag is cleared
    // before fnResume, and the turn that is still open then gets its timer.
    GameConfig::appPause = true;
    auto bar = plat::create<PlayerActionAll>();
    bar->fnShow1STBetAction(0, 0, 4);
    EXPECT_FALSE(bar->ringTimerRunning());
    GameConfig::appPause = false;
    bar->fnResume();
    EXPECT_TRUE(bar->ringTimerRunning());
    bar->fnDestory();
    EXPECT_FALSE(bar->ringTimerRunning());
}

TEST_F(PlayerActionAllTest, DestroyedBarIgnoresTapsAndLeavesNothingBehind) {
    {
        auto bar = makeBar();
        bar->fnShow1STBetAction(0, 0, 4);
        bar->fnDestory();
        tapOn(bar->raiseButton(1));
        EXPECT_TRUE(events.empty());
        // The stage's reference goes here and the test's own at the end of the block, so nothing
        // in the test keeps the bar alive for the count below.
        backend->stage()->removeChild(bar);
    }
    // Longer than one ring interval of 2000 ms, so a timer that outlived the bar would have fired
    // by now.
    advanceMs(3000);
    EXPECT_EQ(plat::DisplayObject::liveCount(), liveBefore);
}

}  // namespace
}  // namespace duel_sides_test
