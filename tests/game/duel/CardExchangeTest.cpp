/*
 * Plays the card exchange of a duel against a scripted local server. The Exchange fixture brings
 * the player's row to the open choice; a test then lifts slots, scripts a reply, confirms, and
 * steps frames until the reply is in. A valid reply fills the slots, is stored in
 * GameConfig::game_buyingInfo, sorts the row and ends in one confirm event. An invalid one
 * produces one error text and leaves row and record untouched, while a lost request waits for the
 * reconnect event and is sent again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DuelCardsWorld.h"
#include "item/PorkerArrow.h"
#include "model/BuyingInfo.h"
#include "model/PlayerInfo.h"
#include "ui/PlayerPorkerAll.h"

namespace duelcards {
namespace {

using Cards = std::vector<int32_t>;

// The player's row against the local game server, dealt 40 7 22 3 51 (sorted 3 7 22 40
// 51), the two lowest shown, then the exchange choice open.
struct Exchange {
    // Declared before the row, so on destruction the fixture's hold on the row goes first and the
    // world after it.
    World w{true};
    std::shared_ptr<PlayerPorkerAll> row;

    // The calls follow the order of a match, with waits long enough for the deal and its sort,
    // then for placing the picks. Without taps the two lowest cards, 3 and 7, are shown and take
    // slots 0 and 1, which leaves slots 2 to 4 for the exchange.
    Exchange() {
        row = w.place(plat::create<PlayerPorkerAll>(), 350, 852);
        w.listen(row);
        const Cards dealt{40, 7, 22, 3, 51};
        GameConfig::game_openBetInfo->player_cards = dealt;
        row->fnDeal(dealt, true);
        w.advance(3200);
        row->fnPickCard();
        row->fnShowPickCard();
        w.advance(300);
        row->fnBuyingTime();
        // Drops the deal's own report, so later checks on events see the exchange alone.
        w.events.clear();
    }
    // Takes slot numbers, not card indexes: in the sorted row, slot 2 is card 22 and slot 4 is
    // card 51.
    void choose(std::initializer_list<int> slots) {
        for (int s : slots) w.tapCard(row->m_arCard[static_cast<std::size_t>(s)]);
    }
    // The first list holds the new cards for the chosen slots in slot order; the second is the
    // full hand in the order the row must end in.
    void reply(Cards replace, Cards hand) {
        gs::ReplyScript s;
        s.setKeys = {{"result", 1},
                     {"whos_turn", 0},
                     {"enemy_max_multiple", 2},
                     {"player_replace_cards", replace},
                     {"player_cards", hand}};
        w.server->script(gs::GAME_BUYING, s);
    }
    std::vector<gs::LoggedRequest> sent() const { return w.server->requestsTo(gs::GAME_BUYING); }
    // Runs frames until the reply has been handled (the loading overlay's hide).
    void untilReplied() {
        // The limit of 600 frames keeps a request that never goes out from hanging the test; the
        // caller's count of requests then fails instead.
        for (int i = 0; i < 600 && w.server->requestsTo(gs::GAME_BUYING).empty(); ++i)
            w.h->advanceFrames(1);
        w.h->advanceFrames(3);
    }
};

TEST(CardExchange, ChosenSlotsGoOutAndTheRepliesFillThemInSlotOrder) {
    Exchange x;
    x.choose({2, 4});
    x.reply({8, 30}, {30, 3, 7, 40, 8});
    x.row->fnBuyingConfirm();
    // The row closes at the confirm itself, before an answer arrives, so the choice cannot change
    // while the request is under way.
    EXPECT_FALSE(x.row->takesTaps());
    for (const auto& c : x.row->m_arCard) EXPECT_FALSE(c->arrow()->visible());
    x.untilReplied();
    ASSERT_EQ(x.sent().size(), 1u);
    const auto fields = x.sent()[0].fields;
    EXPECT_EQ(fields["player_buying"], nlohmann::json(Cards{22, 51}));
    EXPECT_EQ(fields["game_id"], 4242);
    EXPECT_EQ(fields["token"], *GameConfig::game_playerInfo->token());
    EXPECT_EQ(x.row->m_arBuying, (Cards{22, 51}));

    const auto t0 = x.w.now();
    // Slot 2 gets 8 and slot 4 gets 30, while 3, 7 and 40 keep their places. The server's own
    // order, 30 first, comes with the later sort.
    EXPECT_EQ(indexes(x.row->m_arCard), (Cards{3, 7, 8, 40, 30}));
    EXPECT_EQ(x.row->m_cardC->m_nCardIndex(), 8);
    EXPECT_EQ(x.row->m_cardE->m_nCardIndex(), 30);
    EXPECT_EQ(x.row->m_cardD->m_nCardIndex(), 40) << "the kept card fills its slot";
    EXPECT_EQ(x.row->cards()->numChildren(), 5) << "the exchanged cards are gone";
    ASSERT_TRUE(GameConfig::game_buyingInfo);
    EXPECT_EQ(GameConfig::game_buyingInfo->player_cards, (Cards{30, 3, 7, 40, 8}));
    for (const auto& c : x.row->m_arCard) EXPECT_TRUE(c->faceUp());
    x.w.advanceTo(t0 + 400);
    for (int s = 0; s < 5; ++s) EXPECT_DOUBLE_EQ(x.row->m_arCard[s]->x(), Poker::fnSlotX(s));
    EXPECT_TRUE(x.row->m_arCard[0]->eye()->visible()) << "the marks stay until the sort";
    x.w.advanceTo(t0 + 1200);
    EXPECT_EQ(indexes(x.row->m_arCard), (Cards{30, 3, 7, 40, 8}));
    for (const auto& c : x.row->m_arCard) EXPECT_FALSE(c->eye()->visible());
    // The sort is done at this point but the report is not yet out; it follows by 1560 ms.
    EXPECT_TRUE(x.w.events.empty());
    x.w.advanceTo(t0 + 1560);
    EXPECT_EQ(x.w.details(),
              std::vector<std::string>{PokerEvent::POKER_PLAYER_BUYING_CONFIRM_EVENT});
}

TEST(CardExchange, NoChoiceSendsAnEmptyListAndStillLaysOutTheReply) {
    Exchange x;
    x.reply({}, {22, 3, 51, 7, 40});
    x.row->fnBuyingConfirm();
    // Confirms again before the first request is answered, when a repeat could still send a second
    // one.
    x.row->fnBuyingConfirm();
    x.untilReplied();
    x.w.advance(2000);
    ASSERT_EQ(x.sent().size(), 1u) << "a second confirm sends nothing more";
    EXPECT_EQ(x.sent()[0].fields["player_buying"], nlohmann::json::array());
    EXPECT_EQ(indexes(x.row->m_arCard), (Cards{22, 3, 51, 7, 40}));
    EXPECT_EQ(x.row->cards()->numChildren(), 5);
    EXPECT_EQ(x.w.details(),
              std::vector<std::string>{PokerEvent::POKER_PLAYER_BUYING_CONFIRM_EVENT});
    EXPECT_TRUE(x.w.errors.empty());
}

TEST(CardExchange, ARefusedOrBrokenReplyShowsItsTextAndTheMatchStops) {
    struct Case {
        const char* what;
        gs::ReplyScript script;
    };
    // Builds a complete, successful reply, so a case below fails because of its card lists and not
    // for want of another field.
    auto keys = [](Cards replace, Cards hand) {
        gs::ReplyScript s;
        s.setKeys = {{"result", 1},
                     {"whos_turn", 0},
                     {"enemy_max_multiple", 2},
                     {"player_replace_cards", replace},
                     {"player_cards", hand}};
        return s;
    };
    // For slots 2 and 4, a valid reply has two replacements, such as 8 and 30, and a hand of five
    // different cards containing 3, 7, 8, 30 and 40. The cases break this in count, range,
    // repetition or content; the last puts 31 where the new card 30 belongs.
    std::vector<Case> cases = {
        {"too few replacements", keys({8}, {3, 7, 8, 40, 30})},
        {"too many replacements", keys({8, 30, 9}, {3, 7, 8, 40, 30})},
        {"a replacement past the deck", keys({8, 53}, {3, 7, 8, 40, 53})},
        {"a negative replacement", keys({-1, 30}, {3, 7, -1, 40, 30})},
        {"a hand of four", keys({8, 30}, {3, 7, 8, 30})},
        {"a hand with a card twice", keys({8, 30}, {3, 7, 8, 30, 30})},
        {"a hand without a shown card", keys({8, 30}, {9, 7, 8, 40, 30})},
        {"a hand without a replacement", keys({8, 30}, {3, 7, 8, 40, 31})},
    };
    gs::ReplyScript missing = keys({8, 30}, {3, 7, 8, 40, 30});
    // The key is both left out of the scripted values and dropped, so the reply carries no hand at
    // all.
    missing.setKeys.erase("player_cards");
    missing.dropKeys = {"player_cards"};
    cases.push_back({"a missing hand", missing});
    gs::ReplyScript refused;
    refused.forceResult = -3;
    cases.push_back({"a refusal", refused});

    for (const auto& c : cases) {
        // A fresh world per case is needed because a confirm closes the row and a refused reply
        // does not open it again.
        Exchange x;
        x.choose({2, 4});
        x.w.server->script(gs::GAME_BUYING, c.script);
        x.row->fnBuyingConfirm();
        x.untilReplied();
        x.w.advance(3000);
        ASSERT_EQ(x.w.errors.size(), 1u) << c.what;
        // rfind with position 0 tests for a prefix: the text must start with "onBuying {",
        // whatever fields follow.
        EXPECT_EQ(x.w.errors[0].rfind("onBuying {", 0), 0u) << c.what << ": " << x.w.errors[0];
        if (c.script.forceResult) {
            EXPECT_EQ(x.w.errors[0], "onBuying {\"result\":-3}") << c.what;
        }
        EXPECT_TRUE(x.w.events.empty()) << c.what;
        // The record is stored only once the reply has passed its checks, so a rejected one leaves
        // it empty.
        EXPECT_FALSE(GameConfig::game_buyingInfo) << c.what;
        EXPECT_EQ(indexes(x.row->m_arCard), (Cards{3, 7, 22, 40, 51})) << c.what;
        EXPECT_GT(x.row->m_arCard[2]->x(), 700) << c.what << ": the chosen cards stay out";
        EXPECT_GT(x.row->m_arCard[4]->x(), 700) << c.what;
        EXPECT_EQ(x.sent().size(), 1u) << c.what;
    }
}

TEST(CardExchange, AFailedTransportIsRetriedWithTheSameChoice) {
    Exchange x;
    x.choose({3});
    gs::ReplyScript lost;
    lost.ioError = true;
    x.w.server->script(gs::GAME_BUYING, lost);
    x.row->fnBuyingConfirm();
    x.untilReplied();
    // Time alone triggers no retry: after this wait there is still one request, and the reconnect
    // event has to start the second.
    x.w.advance(500);
    ASSERT_EQ(x.sent().size(), 1u);
    // Scripted before the event, so the retry finds a valid answer: 9 takes the place of 40 in
    // slot 3.
    x.reply({9}, {3, 7, 22, 9, 51});
    GameEvent retry(GameEvent::GAME_RECONNECT_EVENT);
    EventManager::instance().trigger(retry);
    x.w.advance(2000);
    ASSERT_EQ(x.sent().size(), 2u);
    // The retry repeats the list from the confirm, card 40, without a new choice.
    EXPECT_EQ(x.sent()[1].fields["player_buying"], nlohmann::json(Cards{40}));
    EXPECT_EQ(x.w.details(),
              std::vector<std::string>{PokerEvent::POKER_PLAYER_BUYING_CONFIRM_EVENT});
    // The answered request is no longer registered for a retry.
    EventManager::instance().trigger(retry);
    x.w.advance(500);
    EXPECT_EQ(x.sent().size(), 2u);
}

TEST(CardExchange, AReplyAfterTheScreenHasGoneDoesNothing) {
    Exchange x;
    x.choose({2});
    gs::ReplyScript late = gs::ReplyScript();
    // The reply is held back for a second, so the row is destroyed while its request is still
    // open.
    late.delayMs = 1000;
    late.setKeys = {{"result", 1},
                    {"player_replace_cards", Cards{9}},
                    {"player_cards", Cards{3, 7, 9, 40, 51}}};
    x.w.server->script(gs::GAME_BUYING, late);
    x.row->fnBuyingConfirm();
    // These frames let the request leave first; the count of one below depends on it.
    x.w.h->advanceFrames(3);
    x.row->fnDestory();
    // Runs well past the delayed reply, so a late handler would have had time to raise an event,
    // log an error or store the record.
    x.w.advance(4000);
    EXPECT_EQ(x.sent().size(), 1u);
    EXPECT_TRUE(x.w.events.empty());
    EXPECT_TRUE(x.w.errors.empty());
    EXPECT_FALSE(GameConfig::game_buyingInfo);
    GameEvent retry(GameEvent::GAME_RECONNECT_EVENT);
    EventManager::instance().trigger(retry);
    x.w.advance(500);
    EXPECT_EQ(x.sent().size(), 1u) << "the exit dropped the retry";
}

}  // namespace
}  // namespace duelcards
