/*
 * Tests the single card view, the static checks on card lists, and the player's and opponent's
 * rows, on a clock the tests step by hand. A row keeps its cards by slot in m_arCard; dealing,
 * picking, exchanging and revealing reorder or refill that list, move the cards to their slot
 * positions and report the end through PokerEvent. The tests therefore compare card indexes by
 * slot, x positions, counted sound effects and reported events at set times. Many expectations sit
 * just before and just after a step, so changing a delay in a row shows up here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DuelCardsWorld.h"
#include "item/PorkerArrow.h"
#include "model/FirstBetResult1.h"
#include "model/PickInfo.h"
#include "model/SecondBetInfo.h"
#include "platform/core/Object.h"
#include "ui/EnemyPorkerAll.h"
#include "ui/PlayerPorkerAll.h"

namespace duelcards {
namespace {

using Cards = std::vector<int32_t>;

// --- the card view ------------------------------------------------------------------------

TEST(Poker, DerivesRankSuitAndFrameFromItsIndex) {
    World w;
    struct Case {
        int32_t index, divid, mod;
    };
    // The index splits by four: 50 gives 12 remainder 2, and 52 gives 13 remainder 0, the one card
    // with quotient 13.
    for (const Case c :
         {Case{0, 0, 0}, Case{7, 1, 3}, Case{50, 12, 2}, Case{51, 12, 3}, Case{52, 13, 0}}) {
        auto card = plat::create<Poker>(c.index);
        EXPECT_EQ(card->m_nDivid(), c.divid) << c.index;
        EXPECT_EQ(card->m_nMod(), c.mod) << c.index;
        // Frames count from one while card indexes count from zero.
        EXPECT_EQ(card->face()->currentFrame(), c.index + 1) << c.index;
        EXPECT_FALSE(card->faceUp()) << "a new card lies face down";
        EXPECT_FALSE(card->arrow()->visible());
        EXPECT_FALSE(card->eye()->visible());
    }
    auto card = plat::create<Poker>(3);
    // Gives an existing card a new index and turns it over: 45 is 11 * 4 + 1, so quotient,
    // remainder and frame must all follow, with nothing left from index 3.
    card->fnEnemyCardShow(45);
    EXPECT_EQ(card->m_nCardIndex(), 45);
    EXPECT_EQ(card->m_nDivid(), 11);
    EXPECT_EQ(card->m_nMod(), 1);
    EXPECT_EQ(card->face()->currentFrame(), 46);
    EXPECT_TRUE(card->faceUp());
    EXPECT_DOUBLE_EQ(card->arrow()->y(), -158);
}

TEST(Poker, LiftsOnlyFromRestAndLowersOnlyWhenLifted) {
    World w;
    auto card = plat::create<Poker>(9);
    // Turned up and with its arrow showing, the card is at rest, the state from which it can be
    // lifted.
    card->fnCardShow();
    card->fnShowArrow();
    card->fnCardDisSelect();
    EXPECT_EQ(w.effects("020"), 0) << "lowering a card at rest does nothing";
    card->fnCardSelect();
    EXPECT_TRUE(card->m_bSelected);
    EXPECT_DOUBLE_EQ(card->face()->y(), -50);
    EXPECT_DOUBLE_EQ(card->back()->y(), 0) << "only the face moves";
    EXPECT_FALSE(card->arrow()->visible());
    // Repeats the lift without lowering first; the effect count stays at one because the call
    // returns without acting.
    card->fnCardSelect();
    EXPECT_EQ(w.effects("020"), 1) << "a lifted card is not lifted again";
    card->fnCardDisSelect();
    EXPECT_FALSE(card->m_bSelected);
    EXPECT_DOUBLE_EQ(card->face()->y(), 0);
    EXPECT_TRUE(card->arrow()->visible());
    EXPECT_EQ(w.effects("020"), 2);

    // Lifted again, which makes the third effect. The mark then lowers the face by itself, so
    // position and m_bSelected no longer agree; code that reads the flag after fnShowEye must
    // allow for that.
    card->fnCardSelect();
    card->fnShowEye();
    EXPECT_TRUE(card->eye()->visible());
    EXPECT_DOUBLE_EQ(card->face()->y(), 0) << "the mark puts the face to rest";
    EXPECT_TRUE(card->m_bSelected) << "and leaves the selection as it was";
    EXPECT_EQ(w.effects("020"), 3) << "without an effect of its own";
}

TEST(Poker, TheArrowBobsAndADroppedCardIsFreed) {
    World w;
    // The baseline is taken after the world is built and before the card, so a leaked card, arrow
    // or mark would show as a higher count.
    const long before = plat::DisplayObject::liveCount();
    {
        auto card = w.place(plat::create<Poker>(1));
        card->fnShowArrow();
        double top = 0;
        for (int i = 0; i < 60; ++i) {
            w.h->advanceFrames(1);
            // Upward is negative y, so the smallest value seen is the top of the bob.
            top = std::min(top, card->arrow()->art()->y());
        }
        EXPECT_NEAR(top, -15, 0.5);
        // Removing the child while the local pointer is about to go out of scope drops the test's
        // and the stage's references.
        w.h->backend().stage()->removeChild(card);
    }
    // The bob holds the arrow weakly: it ends at its next turn.
    w.advance(1100);
    EXPECT_EQ(plat::DisplayObject::liveCount(), before);
}

// --- checks of server lists and the row logic -----------------------------------------------

TEST(CardLists, AHandIsTheCountOfDistinctIndexesOfTheDeck) {
    struct Case {
        Cards cards;
        std::size_t count;
        bool ok;
    };
    // Valid indexes run from 0 to 52, so 52 passes while 53 and -1 fail. The count must match
    // exactly, repeats are refused, and an empty list is valid when zero cards are asked for.
    const Case cases[] = {
        {{0, 1, 2, 51, 52}, 5, true},
        {{0, 1, 2, 3}, 5, false},
        {{0, 1, 2, 3, 4, 5}, 5, false},
        {{0, 1, 2, 3, 53}, 5, false},
        {{-1, 1, 2, 3, 4}, 5, false},
        {{7, 1, 2, 7, 4}, 5, false},
        {{}, 0, true},
        {{12, 40}, 2, true},
        {{12, 12}, 2, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Poker::fnIsCardList(c.cards, c.count), c.ok) << ::testing::PrintToString(c.cards);
    }
    // Repeats count: two 9s are asked for and two are there. With a single 9 in the hand the next
    // check fails.
    EXPECT_TRUE(Poker::fnContainsAll({4, 9, 9, 30}, {9, 30, 9}));
    EXPECT_FALSE(Poker::fnContainsAll({4, 9, 30}, {9, 9})) << "each card matched once";
    EXPECT_FALSE(Poker::fnContainsAll({4, 9, 30}, {5}));
}

TEST(CardLists, TheSortMoveMatchesEachCardAtMostOnce) {
    struct Case {
        Cards cards, target;
        std::vector<int> match;
    };
    // The result has one entry per target place, holding the position in the old row of the card
    // that goes there, or -1 if none is left. For 3 1 2 to 1 2 3, card 1 comes from position 1,
    // card 2 from 2 and card 3 from 0. For 5 9 9 to 5 5 9, the second 5 finds no unused card and
    // gives -1.
    const Case cases[] = {
        {{3, 1, 2}, {1, 2, 3}, {1, 2, 0}},
        {{5, 5, 9}, {5, 9, 5}, {0, 2, 1}},
        {{5, 9, 9}, {5, 5, 9}, {0, -1, 1}},
        {{1, 2, 3}, {4, 1}, {-1, 0}},
        {{1, 2}, {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Poker::fnSortMatch(c.cards, c.target), c.match)
            << ::testing::PrintToString(c.cards) << " to " << ::testing::PrintToString(c.target);
    }
}

TEST(CardLists, TheRevealPutsTheShownCardsLast) {
    struct Case {
        Cards enemy;
        int32_t a, b;
        Cards reveal;
    };
    // The two shown cards are taken out of the hand and appended in the order given. In the last
    // case 7 is not in the hand, so taking out 20 leaves four cards; 50 is dropped to keep room
    // for both shown ones.
    const Case cases[] = {
        {{10, 20, 30, 40, 50}, 20, 40, {10, 30, 50, 20, 40}},
        {{10, 20, 30, 40, 50}, 50, 10, {20, 30, 40, 50, 10}},
        // A shown card that the reply lacks still stands last, and the hand stays five.
        {{10, 20, 30, 40, 50}, 20, 7, {10, 30, 40, 20, 7}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EnemyPorkerAll::fnRevealOrder(c.enemy, c.a, c.b), c.reveal);
    }
}

// --- the player's row ---------------------------------------------------------------------

struct PlayerRow {
    // Held by reference, so the world must outlive this helper; the tests declare it first.
    World& w;
    std::shared_ptr<PlayerPorkerAll> row;
    // Leaves the row dealt, sorted and with its finish event already recorded. The cards go into
    // game_openBetInfo before the deal because the sort also reorders that record.
    explicit PlayerRow(World& world, Cards cards = {40, 7, 22, 3, 51}) : w(world) {
        row = w.place(plat::create<PlayerPorkerAll>(), 350, 852);
        w.listen(row);
        GameConfig::game_openBetInfo->player_cards = cards;
        row->fnDeal(cards, true);
        w.advance(3200);
    }
    // Finds a card by its index, since slots shift whenever the row is sorted or picks are placed.
    // Gives null when the row has no such card.
    std::shared_ptr<Poker> card(int32_t index) const {
        for (const auto& c : row->m_arCard)
            if (c->m_nCardIndex() == index) return c;
        return nullptr;
    }
};

TEST(PlayerPorkerAll, DealsOneByOneSortsAndReports) {
    World w;
    auto row = w.place(plat::create<PlayerPorkerAll>(), 350, 852);
    w.listen(row);
    bool heardOnParent = false;
    // Listens on the stage rather than the row, and compares the target, so the flag rises only
    // for an event that started at the row and travelled up.
    w.h->backend().stage()->addEventListener(
        PokerEvent::POKER_EVENT,
        plat::Listener::fn([&](plat::Event& e) { heardOnParent |= e.target() == row.get(); }));
    const Cards dealt{40, 7, 22, 3, 51};
    GameConfig::game_openBetInfo->player_cards = dealt;
    const auto t0 = w.now();
    row->fnDeal(dealt, true);
    EXPECT_FALSE(row->takesTaps());
    EXPECT_EQ(row->cards()->numChildren(), 1) << "the cards enter one after another";
    // All five cards have arrived by now, but the pause before the sort is still running, so the
    // dealt order must be intact.
    w.advanceTo(t0 + 1520);
    EXPECT_EQ(row->cards()->numChildren(), 5);
    EXPECT_EQ(w.effects("055"), 5) << "one as each card arrives";
    EXPECT_EQ(indexes(row->m_arCard), dealt) << "not sorted before the pause";
    for (int s = 0; s < 5; ++s) EXPECT_DOUBLE_EQ(row->m_arCard[s]->x(), Poker::fnSlotX(s));
    for (const auto& c : row->m_arCard) EXPECT_TRUE(c->faceUp());
    w.advanceTo(t0 + 2200);
    EXPECT_EQ(indexes(row->m_arCard), (Cards{3, 7, 22, 40, 51}));
    EXPECT_EQ(GameConfig::game_openBetInfo->player_cards, (Cards{3, 7, 22, 40, 51}))
        << "the record is sorted in place";
    // Slots are 142 apart, starting at -274: -274 + 142 = -132, then 10, 152 and 294.
    const double xs[] = {-274, -132, 10, 152, 294};
    for (int s = 0; s < 5; ++s) {
        EXPECT_DOUBLE_EQ(row->m_arCard[s]->x(), xs[s]);
        EXPECT_EQ(row->m_arCard[s]->m_nCardIndexAtSort, s);
    }
    // Five arrivals plus a single effect for the whole sort, not one per moved card.
    EXPECT_EQ(w.effects("055"), 6) << "once for the sort move";
    EXPECT_TRUE(w.events.empty());
    w.advanceTo(t0 + 3100);
    EXPECT_EQ(w.details(), std::vector<std::string>{PokerEvent::POKER_DEAL_FINISH_EVENT});
    EXPECT_TRUE(heardOnParent) << "the report bubbles";
}

TEST(PlayerPorkerAll, TapsPickAtMostTwoAndThePicksStandFirst) {
    struct Case {
        const char* what;
        Cards taps;   // by card index, in order
        Cards slots;  // the row after the picks are placed
        int liftEffects;
    };
    // Dealt 40 7 22 3 51, sorted 3 7 22 40 51.
    const Case cases[] = {
        {"no tap: the two lowest, ascending", {}, {3, 7, 22, 40, 51}, 0},
        {"one tap: it first, then the lowest other", {40}, {40, 3, 7, 22, 51}, 1},
        {"two taps in tap order", {51, 22}, {51, 22, 3, 7, 40}, 2},
        {"a third tap drops the oldest", {51, 22, 7}, {22, 7, 3, 40, 51}, 4},
        {"a lifted card tapped again is no pick", {51, 51}, {3, 7, 22, 40, 51}, 2},
        {"and can be picked again", {51, 22, 51, 51}, {22, 51, 3, 7, 40}, 4},
    };
    for (const auto& c : cases) {
        World w;
        PlayerRow p(w);
        // The same taps are first made while picking is closed; none may be remembered once it
        // opens.
        for (auto index : c.taps) w.tapCard(p.card(index));
        EXPECT_EQ(w.effects("020"), 0) << c.what << ": taps before the pick opens do nothing";
        p.row->fnPickCard();
        for (const auto& card : p.row->m_arCard) EXPECT_TRUE(card->arrow()->visible());
        for (auto index : c.taps) w.tapCard(p.card(index));
        int lifted = 0;
        for (const auto& card : p.row->m_arCard) lifted += card->m_bSelected ? 1 : 0;
        EXPECT_LE(lifted, 2) << c.what;
        EXPECT_EQ(w.effects("020"), c.liftEffects) << c.what;
        const auto sent = p.row->fnShowPickCard();
        const int32_t a = c.slots[0], b = c.slots[1];
        // For both picks the list holds the index, its quotient and its remainder by four: picks
        // 51 and 22 give 51, 12, 3, 22, 5, 2.
        EXPECT_EQ(sent, (Cards{a, a / 4, a % 4, b, b / 4, b % 4})) << c.what;
        w.advance(300);
        EXPECT_EQ(indexes(p.row->m_arCard), c.slots) << c.what;
        EXPECT_EQ(p.row->m_cardA->m_nCardIndex(), a) << c.what;
        EXPECT_EQ(p.row->m_cardB->m_nCardIndex(), b) << c.what;
        for (int s = 0; s < 5; ++s) {
            const auto& card = p.row->m_arCard[s];
            EXPECT_DOUBLE_EQ(card->x(), Poker::fnSlotX(s)) << c.what;
            EXPECT_FALSE(card->arrow()->visible()) << c.what;
            EXPECT_EQ(card->eye()->visible(), s < 2) << c.what << " slot " << s;
            EXPECT_DOUBLE_EQ(card->face()->y(), 0) << c.what << ": every face at rest";
        }
        EXPECT_EQ(w.effects("020"), c.liftEffects) << c.what << ": placing plays no 020";
        const auto effectsAfter = w.effects("020");
        // An unshown card is tapped, so silence here comes from the closed row and not from the
        // card being a shown one.
        w.tapCard(p.row->m_arCard[3]);
        EXPECT_EQ(w.effects("020"), effectsAfter) << c.what << ": the row is closed";
    }
}

TEST(PlayerPorkerAll, TheExchangeChoiceTogglesOnlyTheThreeUnshownCards) {
    World w;
    PlayerRow p(w);
    p.row->fnPickCard();
    // Picks 40 and then 22, so the row becomes 40 22 3 7 51 and the shown pair fills slots 0 and
    // 1.
    w.tapCard(p.card(40));
    w.tapCard(p.card(22));
    p.row->fnShowPickCard();
    w.advance(300);
    p.row->fnBuyingTime();
    EXPECT_TRUE(p.row->m_bBuying);
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(p.row->m_arCard[s]->arrow()->visible(), s >= 2) << "slot " << s;
    const int lifts = w.effects("020");
    w.tapCard(p.row->m_arCard[0]);
    w.tapCard(p.row->m_arCard[1]);
    EXPECT_EQ(w.effects("020"), lifts) << "a shown card takes no tap";
    EXPECT_DOUBLE_EQ(p.row->m_arCard[0]->face()->y(), 0);
    w.tapCard(p.row->m_arCard[2]);
    w.tapCard(p.row->m_arCard[4]);
    // Tapping slot 3 twice lifts and lowers it, which must clear its choice again. The tap on slot
    // 4 came earlier, so the result depends on the slot and not on the order of taps.
    w.tapCard(p.row->m_arCard[3]);
    w.tapCard(p.row->m_arCard[3]);
    // The three members are tied to slots 2, 3 and 4, and an unchosen slot is null rather than
    // filled by the next choice.
    EXPECT_EQ(p.row->m_cardC, p.row->m_arCard[2]);
    EXPECT_EQ(p.row->m_cardD, nullptr);
    EXPECT_EQ(p.row->m_cardE, p.row->m_arCard[4]);
    EXPECT_TRUE(p.row->m_arCard[2]->m_bSelected);
    EXPECT_FALSE(p.row->m_arCard[3]->m_bSelected);
}

TEST(PlayerPorkerAll, DestroyedMidDealItReportsNothingAndIsFreed) {
    World w;
    const long before = plat::DisplayObject::liveCount();
    {
        auto row = w.place(plat::create<PlayerPorkerAll>(), 350, 852);
        w.listen(row);
        row->fnDeal({1, 2, 3, 4, 5}, true);
        row->fnPickCard();
        // At 1800 ms the cards are down but the finish event is still due, so the row is destroyed
        // with a delay pending.
        w.advance(1800);
        row->fnDestory();
        w.h->backend().stage()->removeChild(row);
    }
    EXPECT_EQ(plat::DisplayObject::liveCount(), before);
    // Goes far beyond the time of the finish event, so a delay that survived would report here.
    w.advance(5000);
    EXPECT_TRUE(w.events.empty());
}

TEST(PlayerPorkerAll, LeavingTheStageEndsItsDelaysAndItsRequest) {
    World w;
    const long before = plat::DisplayObject::liveCount();
    {
        // The row sits inside another container and fnDestory is not called; taking the parent off
        // the stage must be enough to end the row's delays and free it.
        auto screen = w.place(plat::create<plat::Container>());
        auto row = plat::create<PlayerPorkerAll>();
        screen->addChild(row);
        w.listen(row);
        row->fnDeal({1, 2, 3, 4, 5}, true);
        w.advance(1800);
        w.h->backend().stage()->removeChild(screen);
    }
    EXPECT_EQ(plat::DisplayObject::liveCount(), before);
    w.advance(5000);
    EXPECT_TRUE(w.events.empty());
}

// --- the opponent's row -------------------------------------------------------------------

struct EnemyRow {
    World& w;
    std::shared_ptr<EnemyPorkerAll> row;
    // Waits until all five cards have arrived. No finish event needs clearing, since the
    // opponent's deal raises none.
    explicit EnemyRow(World& world) : w(world) {
        row = w.place(plat::create<EnemyPorkerAll>(), 350, 212.35);
        w.listen(row);
        row->fnDeal({16, 2, 9, 0, 5});
        w.advance(1600);
    }
};

TEST(EnemyPorkerAll, DealsFaceDownFromTheRightAndShowsThePicksInSlotsThreeAndFour) {
    World w;
    auto row = w.place(plat::create<EnemyPorkerAll>(), 350, 212.35);
    w.listen(row);
    row->fnDeal({16, 2, 9, 0, 5});
    EXPECT_EQ(row->cards()->numChildren(), 1);
    // Still in flight after 100 ms, so an x beyond the slot's shows the side the card enters from.
    w.advance(100);
    EXPECT_GT(row->m_arCard[0]->x(), Poker::fnSlotX(0)) << "it comes from the right";
    w.advance(1500);
    ASSERT_EQ(row->cards()->numChildren(), 5);
    for (int s = 0; s < 5; ++s) {
        EXPECT_DOUBLE_EQ(row->m_arCard[s]->x(), Poker::fnSlotX(s));
        EXPECT_FALSE(row->m_arCard[s]->faceUp());
    }
    // The opponent's shown cards belong to the last two slots, unlike the player's, which move to
    // the first two.
    EXPECT_EQ(row->m_cardA, row->m_arCard[3]);
    EXPECT_EQ(row->m_cardB, row->m_arCard[4]);
    EXPECT_EQ(w.effects("055"), 0);
    EXPECT_TRUE(w.events.empty()) << "the opponent's deal reports nothing";

    auto pick = std::make_shared<PickInfo>();
    // The two picks replace the indexes dealt to slots 3 and 4, so the row takes the real cards
    // from the server's record and not from its deal.
    pick->enemy_pick = {44, 13};
    GameConfig::game_pickInfo = pick;
    row->fnShowPickCard();
    EXPECT_EQ(row->m_cardA->m_nCardIndex(), 44);
    EXPECT_EQ(row->m_cardB->m_nCardIndex(), 13);
    EXPECT_TRUE(row->m_cardA->faceUp());
    EXPECT_FALSE(row->m_arCard[0]->faceUp());
    w.tapCard(row->m_arCard[1]);
    EXPECT_EQ(w.effects("020"), 0) << "the opponent's cards take no taps";
}

TEST(EnemyPorkerAll, TheExchangeMovesTheDrawnSlotsAmongTheFirstThree) {
    struct Case {
        int32_t amount;
        std::vector<double> randoms;
        std::vector<int> moved;
        std::int64_t reportMs;
    };
    // The amount is held between 0 and 3, so -2 moves nothing and 7 moves all three unshown slots.
    // The report comes 500 ms after the start plus 300 ms for each moved card: two cards give 1100
    // ms.
    const Case cases[] = {
        {0, {0.5}, {}, 500},
        {-2, {0.5}, {}, 500},
        // Draws 0.9 -> place 2, 0.1 -> place 0: slots sorted 0, 2.
        {2, {0.9, 0.1}, {0, 2}, 500 + 2 * 300},
        {3, {0.5, 0.0, 0.9}, {0, 1, 2}, 500 + 3 * 300},
        {7, {0.5}, {0, 1, 2}, 500 + 3 * 300},
    };
    for (const auto& c : cases) {
        World w;
        EnemyRow e(w);
        auto first = std::make_shared<FirstBetResult1>();
        first->enemy_buying_amount = c.amount;
        GameConfig::game_1stBetInfo1 = first;
        // Scripted after the deal and before the confirm, so the draws start at the first number
        // when the slots are chosen.
        w.random->script(c.randoms);
        const auto t0 = w.now();
        e.row->fnBuyingConfirm();
        w.advanceTo(t0 + 300);
        for (int s = 0; s < 5; ++s) {
            // At 300 ms the chosen cards are out beyond x 700 while the others have stayed in
            // their slots.
            const bool out = std::find(c.moved.begin(), c.moved.end(), s) != c.moved.end();
            EXPECT_EQ(e.row->m_arCard[s]->x() > 700, out) << c.amount << " slot " << s;
        }
        // The two checks enclose the report from 20 ms before to 40 ms after its due time, so both
        // an early and a late event fail.
        w.advanceTo(t0 + c.reportMs - 20);
        EXPECT_TRUE(w.events.empty()) << c.amount;
        w.advanceTo(t0 + c.reportMs + 40);
        EXPECT_EQ(w.details(),
                  std::vector<std::string>{PokerEvent::POKER_ENEMY_BUYING_CONFIRM_EVENT})
            << c.amount;
        for (int s = 0; s < 5; ++s) {
            EXPECT_DOUBLE_EQ(e.row->m_arCard[s]->x(), Poker::fnSlotX(s)) << c.amount;
            EXPECT_FALSE(e.row->m_arCard[s]->faceUp()) << c.amount;
        }
        EXPECT_EQ(w.effects("055"), static_cast<int>(c.moved.size())) << c.amount;
    }
}

TEST(EnemyPorkerAll, TheShowdownRevealsTheShownCardsLastThenSortsToTheReply) {
    World w;
    EnemyRow e(w);
    auto pick = std::make_shared<PickInfo>();
    pick->enemy_pick = {44, 13};
    GameConfig::game_pickInfo = pick;
    e.row->fnShowPickCard();
    auto second = std::make_shared<SecondBetInfo>();
    // The same five cards in the server's order. The reveal moves the shown 44 and 13 behind the
    // rest, giving 50 2 31 44 13, and the sort then restores the order written here.
    second->enemy_cards = {13, 50, 44, 2, 31};
    GameConfig::game_2ndBetInfo = second;
    const auto t0 = w.now();
    e.row->fnOpenCard();
    EXPECT_EQ(indexes(e.row->m_arCard), (Cards{50, 2, 31, 44, 13}));
    for (const auto& card : e.row->m_arCard) EXPECT_TRUE(card->faceUp());
    // The reveal order must hold almost half a second, so the player sees it before the sort,
    // which is complete by 700 ms.
    w.advanceTo(t0 + 490);
    EXPECT_EQ(indexes(e.row->m_arCard), (Cards{50, 2, 31, 44, 13}));
    w.advanceTo(t0 + 700);
    EXPECT_EQ(indexes(e.row->m_arCard), second->enemy_cards);
    for (int s = 0; s < 5; ++s) EXPECT_DOUBLE_EQ(e.row->m_arCard[s]->x(), Poker::fnSlotX(s));
    // The finish event is due between 1490 and 1520 ms, well after the cards have come to rest.
    w.advanceTo(t0 + 1490);
    EXPECT_TRUE(w.events.empty());
    w.advanceTo(t0 + 1520);
    EXPECT_EQ(w.details(),
              std::vector<std::string>{PokerEvent::POKER_ENEMY_OPEN_CARD_FINISH_EVENT});
}

}  // namespace
}  // namespace duelcards
