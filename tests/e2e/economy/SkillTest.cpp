/*
 * Drives the skills screen end to end against a test server: each test prepares a PlayerState,
 * signs in with startUp, opens the screen from the menu and taps rows by their path in the display
 * tree. Checks then compare the server's player record, the client's GameConfig and what the
 * screen shows. The helpers reach rows through the current SkillView instance, so they need the
 * skills screen open, and a row must be scrolled into view before its tap. Altered replies are set
 * up before the step that sends the request.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EconomyWorld.h"
#include "Refill/RefillController.h"
#include "Skill/SkillController.h"
#include "Skill/SkillRaiseEvent.h"
#include "Skill/SkillView.h"
#include "Skill/skillItem/LV.h"
#include "Skill/skillItem/SkillBase.h"
#include "gameserver/Catalogue.h"
#include "gameserver/EconomyRoutes.h"
#include "gameserver/RouteTable.h"
#include "lib/QuenboExpSmall.h"
#include "lib/TxtLangTransfer.h"
#include "platform/display/Clip.h"
#include "platform/display/TouchScroller.h"
#include "section/SectionSkill.h"

using econtest::World;

namespace {

// Ends in a slash because row() appends the row's name directly.
const std::string kRows = "screens/skill/skillView/scroll/content/content/";
const std::string kBankCoin = "screens/menu/bank/refillView/refillBar/art/txt_coin";

// Display names count from 1 while indexes here count from 0: row(4) ends in "skill_05/".
std::string row(int index) {
    return kRows + "skill_0" + std::to_string(index + 1) + "/";
}

// Holds the functions, not their results, so each text is fetched when a check runs and not during
// static initialization.
const std::function<std::string()> kNames[] = {TxtLangTransfer::SKILL_01, TxtLangTransfer::SKILL_02,
                                               TxtLangTransfer::SKILL_03, TxtLangTransfer::SKILL_04,
                                               TxtLangTransfer::SKILL_05, TxtLangTransfer::SKILL_06,
                                               TxtLangTransfer::SKILL_07};

// A failed ASSERT leaves only this helper: the failure is recorded and the calling test carries
// on.
void openSkills(World& w) {
    ASSERT_TRUE(w.h->tap(econtest::kMenu + "skill/EN"));
    ASSERT_EQ(w.h->currentScreen(), EnumSection::SECTION_SKILL);
}

// Looks the row up again on each call, because a raise replaces the whole screen and a pointer
// kept from before would still mean the old row.
std::shared_ptr<SkillBase> rowOf(int index) {
    return SkillView::fnGetInstance()->row(index);
}

// Brings a row into the viewport, as a finger's drag would.
void scrollTo(int index) {
    // Row i starts i row heights down. For the last rows that can be more than the list can
    // scroll, which is why the position check after a raise takes the smaller of this and
    // maxScroll().
    SkillView::fnGetInstance()->scroller()->scrollTo(index * SkillView::kRowHeight);
}

// Taps the row and answers Yes to its question.
void raise(World& w, int index) {
    scrollTo(index);
    ASSERT_TRUE(w.h->tap(row(index) + "art/EN"));
    ASSERT_TRUE(w.shows("message"));
    // The prompt is the skill's name, a line break and the question, so this also proves that the
    // tap hit the intended row.
    EXPECT_EQ(w.text("message/panel/txt_msg"),
              kNames[index]() + "\n" + TxtLangTransfer::SKIIL_RAISE());
    w.yes();
}

// Gives an empty string when the row has no level figure, so a comparison fails with a readable
// message instead of dereferencing null.
std::string level(int index) {
    auto lv = rowOf(index)->lv();
    return lv && lv->number() ? std::to_string(lv->number()->m_nExp) : "";
}

// Closes the message by whichever button it offers, OK first and otherwise No, so nothing is
// accepted by accident. With no message showing it does nothing.
void closeMessage(World& w) {
    if (w.shows("message/panel/btn_ok")) {
        ASSERT_TRUE(w.h->tap("message/panel/btn_ok"));
    } else if (w.shows("message/panel/btn_no")) {
        ASSERT_TRUE(w.h->tap("message/panel/btn_no"));
    }
}

TEST(Skills, EachSkillIsRaisedWithCoinsOrDiamondsAndTheScreenShowsTheServersAnswer) {
    World w([](gs::PlayerState& p) {
        // Enough for seven raises in a row; five of them also take a diamond, which the 20 below
        // cover.
        p.coin = 3'000'000;
        p.diamond = 20;
        for (auto& s : p.skills) s = 5;  // the raise to level 6 costs a diamond too
        p.skills[0] = 1;                 // and the bank's two by coins alone
        p.skills[1] = 1;
    });
    w.startUp();
    // Only the part from the slash on is compared, the capacity; the amount before it grows with
    // time.
    EXPECT_EQ(w.text(kBankCoin).substr(w.text(kBankCoin).find('/')), "/ 3000") << "60 x 50";
    openSkills(w);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // A copy of the record, so the raise below can't change the figures it is compared with.
        const auto before = w.serverPlayer();
        const int was = before.skills[static_cast<std::size_t>(i)];
        // The expected price comes from the server's own catalogue for the step from the present
        // level, so the checks hold for whatever prices it lists.
        const auto price = gs::catalogue::nextSkillLevel(i, was);
        EXPECT_EQ(level(i), std::to_string(was));
        EXPECT_EQ(rowOf(i)->tapAction(), SkillBase::TapAction::Confirm);
        EXPECT_EQ(rowOf(i)->diamondPrice()->visible(), price.diamond > 0);
        // Holding the old screen keeps it alive, so the new one can't be created at the same
        // address and pass for the old one in the comparison below.
        const auto section = w.h->sectionAll()->currentScreen();
        // Empties the record of sounds, so the list compared below holds only those of this raise.
        w.h->sound().clearPlays();
        raise(w, i);
        EXPECT_EQ(w.serverPlayer().skills[static_cast<std::size_t>(i)], was + 1);
        EXPECT_EQ(w.serverPlayer().coin, before.coin - price.coin);
        EXPECT_EQ(w.serverPlayer().diamond, before.diamond - price.diamond);
        // A new skills screen shows the new level with the success message above it.
        EXPECT_NE(w.h->sectionAll()->currentScreen(), section);
        EXPECT_EQ(w.h->currentScreen(), EnumSection::SECTION_SKILL);
        EXPECT_EQ(level(i), std::to_string(was + 1));
        EXPECT_EQ(w.text("message/panel/txt_msg"), "\n\n技能升級成功！");
        EXPECT_EQ(w.effects(), (std::vector<std::string>{"000", "result", "261"}))
            << "Yes, then the raise";
        // The new screen has a new scroller, so the position must have been carried over from the
        // old one.
        EXPECT_DOUBLE_EQ(SkillView::fnGetInstance()->scroller()->scrollPosition(),
                         std::min(i * SkillView::kRowHeight,
                                  SkillView::fnGetInstance()->scroller()->maxScroll()))
            << "the list stays where it was";
        w.expectBarShowsLedger();
        // Closed before the next pass, whose raise() would otherwise take this message for its own
        // prompt.
        ASSERT_TRUE(w.h->tap("message/panel/btn_ok"));
    }
    // The bank follows its two skills: 70 minutes at 75 coins.
    ASSERT_TRUE(w.h->tap("topBar/back"));
    w.settle();
    EXPECT_EQ(w.text(kBankCoin).substr(w.text(kBankCoin).find('/')), "/ 5250");
    // Seconds on the server's clock since refillAt. If 10 have passed, the countdown should read
    // 4200 - 10 = 4190, with one second of tolerance.
    const double passed =
        double(econtest::kEpoch + w.h->backend().nowMs() / 1000 - w.serverPlayer().refillAt);
    EXPECT_NEAR(w.h->sectionAll()->refillController()->left(), 70 * 60 - passed, 1)
        << "counted down from the new capacity";
}

TEST(Skills, RowsShowTheirValuesInTheirOwnFormatsAndTheTopLevelAsDashes) {
    World w([](gs::PlayerState& p) { p.skills = {1, 1, 2, 1, 1, 6, 20}; });
    w.startUp();
    openSkills(w);
    struct Case {
        int index;
        std::string current, next;
    };
    // Whole multipliers drop their decimals, "x2" beside "x2.1", and the last row, at level 20,
    // has no next value and shows dashes.
    for (const Case& c : {Case{0, "60minute", "70minute"}, Case{1, "50", "75"}, Case{2, "6%", "7%"},
                          Case{3, "x2", "x2.1"}, Case{4, "x1", "x1.1"}, Case{5, "6%", "7%"},
                          Case{6, "3.1%", "----"}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(rowOf(c.index)->currentValue()->text(), c.current);
        EXPECT_EQ(rowOf(c.index)->nextValue()->text(), c.next);
    }
    // The top level: no arrow, no price, the active look, and a tap that does nothing.
    auto top = rowOf(6);
    // The arrow is hidden but keeps its parent: it is switched off, not taken out of the row.
    EXPECT_FALSE(top->art()->getChildByName("arrow")->visible());
    EXPECT_TRUE(top->art()->getChildByName("arrow")->parent());
    EXPECT_FALSE(top->coinPrice()->visible());
    EXPECT_FALSE(top->diamondPrice()->visible());
    EXPECT_EQ(std::dynamic_pointer_cast<plat::Clip>(top->button())->currentFrame(), 1);
    scrollTo(6);
    // The tap itself has to land; only then does the absent message show that the row ignored it.
    ASSERT_TRUE(w.h->tap(row(6) + "art/EN"));
    EXPECT_FALSE(w.shows("message"));
    EXPECT_EQ(w.sent(gs::SKILL_RAISE), 0u);
}

TEST(Skills, ShortRowsAskForDiamondsFirstThenCoinsAndTheirYesOpensTheStoreOrTheExchange) {
    World w([](gs::PlayerState& p) {
        p.coin = 1000;  // the raise to level 2 costs 4000
        p.diamond = 0;
        // Being short of both shows the order of the checks: the diamond prompt wins over the coin
        // prompt.
        p.skills[4] = 5;  // 36000 coins and a diamond: short of both
    });
    w.startUp();
    openSkills(w);
    struct Case {
        int index;
        SkillBase::TapAction action;
        std::string prompt;
        std::string opens;
    };
    for (const Case& c :
         {Case{0, SkillBase::TapAction::CoinShort, TxtLangTransfer::COIN_NOT_ENOUGH(), "gainCoin"},
          Case{4, SkillBase::TapAction::DiamondShort, TxtLangTransfer::DIAMOND_NOT_ENOUGH(),
               "iap"}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(rowOf(c.index)->tapAction(), c.action);
        // Both kinds of shortage share frame 4, while a row at the top level stands on frame 1.
        EXPECT_EQ(std::dynamic_pointer_cast<plat::Clip>(rowOf(c.index)->button())->currentFrame(),
                  4);
        scrollTo(c.index);
        ASSERT_TRUE(w.h->tap(row(c.index) + "art/EN"));
        EXPECT_EQ(w.text("message/panel/txt_msg"), c.prompt);
        ASSERT_TRUE(w.h->tap("message/panel/btn_yes"));
        EXPECT_TRUE(w.shows(c.opens));
        // Hides the opened panel directly, so the next pass finds the skills screen uncovered.
        w.h->find(c.opens)->setVisible(false);
    }
    EXPECT_EQ(w.sent(gs::SKILL_RAISE), 0u);
}

TEST(Skills, TheServersRefusalsAndALostReplyChangeNothingAndTheRetrySendsTheSameRaise) {
    World w([](gs::PlayerState& p) { p.coin = 100000; });
    w.startUp();
    openSkills(w);
    // The codes are forced on the reply, so this player gets them despite having 100000 coins. The
    // unnamed -42 must end like the others: no message, no loading overlay and no new level.
    for (int code : {gs::code::kNoSuchSkill, gs::code::kSkillAtTop, gs::code::kSkillCoinsShort,
                     gs::code::kSkillDiamondsShort, -42}) {
        SCOPED_TRACE(code);
        w.server->forceResult(gs::SKILL_RAISE, code);
        raise(w, 2);
        EXPECT_FALSE(w.shows("loading"));
        EXPECT_EQ(w.serverPlayer().skills[2], 1);
        EXPECT_EQ(level(2), "1");
        EXPECT_FALSE(w.shows("message"));
        w.expectBarShowsLedger();
    }
    gs::ReplyScript lost;
    // The server carries out the raise but its reply never arrives, so at this point the client
    // can't know whether it was done.
    lost.ioError = true;
    w.server->script(gs::SKILL_RAISE, lost);
    raise(w, 3);
    ASSERT_TRUE(w.shows("reconnect"));
    ASSERT_TRUE(w.h->tap("reconnect/panel/btn_reconnect"));
    w.settle();
    const auto sent = w.server->requestsTo(gs::SKILL_RAISE);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.back().fields["skill"], 3);
    // The retry carries the lost call's key: the server answers its raise again.
    EXPECT_EQ(w.serverPlayer().skills[3], 2)
        << "the retry was played again instead of answered with the lost reply";
    EXPECT_EQ(level(3), "2");
    w.expectBarShowsLedger();
}

TEST(Skills, LeavingTheScreenStopsTheRaisesAndFreesWhatItShowed) {
    World w;
    w.startUp();
    openSkills(w);
    ASSERT_TRUE(w.h->tap("topBar/back"));
    w.settle();
    // Counted after one full visit, so objects that a first visit creates and keeps are already
    // included. Each later visit must come back to exactly this number.
    const auto onMenu = plat::DisplayObject::liveCount();
    for (int i = 0; i < 2; ++i) {
        openSkills(w);
        EXPECT_TRUE(w.h->sectionAll()->skillController()->started());
        ASSERT_TRUE(w.h->tap("topBar/back"));
        w.settle();
        EXPECT_FALSE(w.h->sectionAll()->skillController()->started());
        EXPECT_EQ(plat::DisplayObject::liveCount(), onMenu) << i;
    }
    // Sends the event a row would send, with no skills screen open. A controller still listening
    // would turn it into a request.
    SkillRaiseEvent ask(0);
    EventManager::instance().trigger(ask);
    w.settle();
    EXPECT_EQ(w.sent(gs::SKILL_RAISE), 0u);
}

TEST(Skills, AReplyAfterTheScreenWasLeftKeepsNoScrollPlace) {
    World w([](gs::PlayerState& p) { p.coin = 100000; });
    w.startUp();
    openSkills(w);
    gs::ReplyScript late;
    // Longer than it takes to leave the screen and shorter than the 3500 ms advanced below, so the
    // reply arrives on the menu.
    late.delayMs = 3000;
    w.server->script(gs::SKILL_RAISE, late);
    // Moves away from the top, so that a wrongly remembered position would show up as something
    // other than 0.
    scrollTo(4);
    ASSERT_TRUE(w.h->tap(row(4) + "art/EN"));
    ASSERT_TRUE(w.h->tap("message/panel/btn_yes"));
    // The loading overlay takes taps; the back key still leaves.
    w.h->backKey();
    ASSERT_EQ(w.h->currentScreen(), EnumSection::SECTION_MENU);
    w.h->advanceMs(3500);
    w.settle();
    EXPECT_EQ(w.serverPlayer().skills[4], 2);
    // The client's player data takes the new level even though the screen that asked for it has
    // gone.
    EXPECT_EQ(GameConfig::game_playerInfo->skills()[4]->level, 2);
    closeMessage(w);
    openSkills(w);
    EXPECT_DOUBLE_EQ(SkillView::fnGetInstance()->scroller()->scrollPosition(), 0);
    w.expectBarShowsLedger();
}

TEST(Skills, ARepliedBalanceThatIsMissingOrNotANumberIsNotApplied) {
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "a text");
        World w([](gs::PlayerState& p) { p.coin = 100000; });
        w.startUp();
        openSkills(w);
        gs::ReplyScript odd;
        if (missing) {
            // The two passes spoil the same two balances, once by removing them and once by
            // sending text; the rest of the reply stays as the server wrote it.
            odd.dropKeys = {"player_coin", "player_diamond"};
        } else {
            odd.setKeys["player_coin"] = "lots";
            odd.setKeys["player_diamond"] = "some";
        }
        w.server->script(gs::SKILL_RAISE, odd);
        raise(w, 1);
        EXPECT_EQ(level(1), "2") << "the raise itself is applied";
        // The client keeps the balance it had, although the server has taken the price of the
        // raise.
        EXPECT_DOUBLE_EQ(GameConfig::game_playerInfo->coin(), 100000);
        EXPECT_DOUBLE_EQ(GameConfig::game_playerInfo->diamond(),
                         double(gs::catalogue::kStartDiamond));
    }
}

TEST(Skills, AnAccountWithFewerSkillsShowsOnlyTheRowsItHasAndTheExchangeReadsZero) {
    World w;
    gs::ReplyScript two;
    const nlohmann::json level = {{"level", 1}, {"value", 60}, {"coin", 0}, {"diamond", 0}};
    const nlohmann::json next = {{"level", 2}, {"value", 70}, {"coin", 4000}, {"diamond", 0}};
    // Two skills in place of seven. The script has to be set before startUp, which sends the
    // sign-in request.
    two.setKeys["skills"] = nlohmann::json::array({level, level});
    two.setKeys["skills_next"] = nlohmann::json::array({next, next});
    w.server->script(gs::USER_SIGNIN, two);
    w.startUp();
    openSkills(w);
    // All seven rows still exist and can be looked up; those without a skill are only hidden.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(rowOf(i)->visible(), i < 2) << i;
    ASSERT_TRUE(w.h->tap("topBar/coinIAP/btn"));
    // The exchange panel must open for this short list too, with its figures falling back to zero.
    EXPECT_EQ(w.text("gainCoin/panel/txt_gain_coin/txt_2"), "0 %");
    EXPECT_EQ(w.text("gainCoin/panel/txt_gain_coin/txt_4"), "x 0");
}

}  // namespace
