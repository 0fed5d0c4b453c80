/*
 * Runs the player's row of cards through a round: deal, pick, exchange and final sort. The
 * animated phases are chains of steps in which a tween's completion or a delay from fnLater starts
 * the next, and the last step fires an event. m_arCard holds the row in slot order; after the
 * pick, slots 0 and 1 are the picks and slots 2 to 4 can be exchanged. The expected order is
 * fnDeal, fnPickCard, fnShowPickCard, fnBuyingTime, fnBuyingConfirm, and fnNewGame resets the row.
 * Once fnDestory has run, m_bDestroyed stays set and the row is finished for good.
 */
#include "ui/PlayerPorkerAll.h"

#include <algorithm>
#include <string>

#include "GameConfig.h"
#include "Protocol.h"
#include "SessionManager.h"
#include "event/GameEvent.h"
#include "event/PokerEvent.h"
#include "handler/QXZSoundHandler.h"
#include "item/Poker.h"
#include "lib/net/NetEvent.h"
#include "model/BuyingInfo.h"
#include "model/GameTable.h"
#include "model/OpenBetInfo.h"
#include "model/PickInfo.h"
#include "model/PlayerInfo.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/display/MouseEvent.h"
#include "platform/tween/TweenService.h"
#include "ui/CardRow.h"
#include "ui/ErrorMessagePanel.h"
#include "util/EventManager.h"
#include "util/GameBus.h"
#include "util/SessionToken.h"

namespace {

// Cards start this far to the left and slide to their slot. kOutBy, in contrast, is a distance
// added to a card's current x.
constexpr double kEnterX = -720;
constexpr double kOutBy = 800;
constexpr std::int64_t kDealSlideMs = 300;
constexpr std::int64_t kOutMs = 150;
// A deal of five cards takes about 5 x 300 ms of slides, then 500 ms before the sort and 1000 ms
// after it: some 3000 ms until the finish event.
constexpr std::int64_t kSortAfterDealMs = 500;
constexpr std::int64_t kDealFinishMs = 1000;
constexpr std::int64_t kFaceUpMs = 1;  // "right after the slides start"
constexpr std::int64_t kReplaceSortMs = 1000;
constexpr std::int64_t kBuyingFinishMs = 500;

plat::TweenService& tweens() {
    return *plat::platform().tweens;
}

}  // namespace

void PlayerPorkerAll::construct() {
    plat::Container::construct();
    addEventListener(plat::Event::REMOVED_FROM_STAGE,
                     plat::listener(this, &PlayerPorkerAll::onRemovedFromStage));
    setName("playerPorkerAll");
    m_mcCards = plat::create<plat::Container>();
    m_mcCards->setName("cards");
    addChild(m_mcCards);
    fnTakeTaps(false);
}

bool PlayerPorkerAll::takesTaps() const {
    return m_mcCards->mouseChildren();
}

// The container's own mouse flags are the state that takesTaps reads back, so taps should be
// switched through here.
void PlayerPorkerAll::fnTakeTaps(bool on) {
    m_mcCards->setMouseChildren(on);
    m_mcCards->setMouseEnabled(on);
}

void PlayerPorkerAll::fnNewGame() {
    // Must come first: delayed steps of the previous round would otherwise run against the lists
    // emptied below.
    CardRow::fnClear(m_arPending, *m_mcCards);
    m_arCard.clear();
    m_pickQueue.clear();
    m_arNewCards.clear();
    m_arChosenSlots.clear();
    m_arBuying.clear();
    m_bBuying = false;
    m_bSent = false;
    // In slots 2 to 4 null means "not chosen for exchange", so these have to be empty before
    // fnBuyingTime.
    m_cardA = m_cardB = m_cardC = m_cardD = m_cardE = nullptr;
    fnTakeTaps(false);
}

// --- deal ---------------------------------------------------------------------------------

void PlayerPorkerAll::fnDeal(const std::vector<int32_t>& cards, bool faceUp) {
    // Also closes the row to taps, so the click listeners added below have no effect until
    // fnPickCard.
    fnNewGame();
    for (std::size_t s = 0; s < cards.size(); ++s) {
        auto card = CardRow::fnMakeCard(cards[s], s);
        if (faceUp) card->fnCardShow();
        card->addEventListener(plat::MouseEvent::CLICK,
                               plat::listener(this, &PlayerPorkerAll::onCardTap));
        m_arCard.push_back(card);
    }
    m_nDealNext = 0;
    fnDealNext();
}

// Deals one card per call; fnDealArrived advances the index and calls back here. With no cards
// left, or none at all, it moves on to the sort.
void PlayerPorkerAll::fnDealNext() {
    if (m_bDestroyed) return;
    if (m_nDealNext >= m_arCard.size()) {
        fnLater(&PlayerPorkerAll::fnSortAfterDeal, kSortAfterDealMs);
        return;
    }
    const auto& card = m_arCard[m_nDealNext];
    // fnMakeCard has already given the card its slot position, so x must be saved before the card
    // is moved off to the entry point.
    const double slotX = card->x();
    card->setX(kEnterX);
    m_mcCards->addChild(card);
    tweens().to(card, kDealSlideMs, {{"x", slotX}},
                plat::TweenOptions()
                    .ease("easeOutBack")
                    .onComplete(plat::bind(this, &PlayerPorkerAll::fnDealArrived)));
}

void PlayerPorkerAll::fnDealArrived() {
    if (m_bDestroyed) return;
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound055();
    ++m_nDealNext;
    fnDealNext();
}

// Puts the row in ascending index order: a hand of 44, 3, 30, 10, 17 becomes 3, 10, 17, 30, 44.
void PlayerPorkerAll::fnSortAfterDeal() {
    std::vector<int32_t> target;
    for (const auto& card : m_arCard) target.push_back(card->m_nCardIndex());
    std::sort(target.begin(), target.end());
    // The record itself is kept sorted, as the rest of the match reads it.
    if (GameConfig::game_openBetInfo) {
        auto& record = GameConfig::game_openBetInfo->player_cards;
        std::sort(record.begin(), record.end());
    }
    Poker::fnSortMove(m_arCard, target);
    fnLater(&PlayerPorkerAll::fnDealFinish, kDealFinishMs);
}

void PlayerPorkerAll::fnDealFinish() {
    fnFire(PokerEvent::POKER_DEAL_FINISH_EVENT);
}

// --- pick ---------------------------------------------------------------------------------

void PlayerPorkerAll::fnPickCard() {
    // Opens the row for picking. Taps then fill m_pickQueue through onCardTap until fnShowPickCard
    // closes it.
    fnTakeTaps(true);
    m_pickQueue.clear();
    for (const auto& card : m_arCard) card->fnShowArrow();
}

// Handles both tapping phases. During the exchange a tap toggles the card's slot reference; during
// the pick it toggles membership of m_pickQueue.
void PlayerPorkerAll::onCardTap(plat::MouseEvent& e) {
    if (m_bDestroyed || !takesTaps()) return;
    auto it = std::find_if(m_arCard.begin(), m_arCard.end(),
                           [&](const auto& c) { return c.get() == e.currentTarget(); });
    if (it == m_arCard.end()) return;
    std::shared_ptr<Poker> card = *it;
    if (m_bBuying) {
        // The slot comes from the card's place after the last sort. Slots 0 and 1 hold the picks,
        // which cannot be exchanged.
        const int slot = card->m_nCardIndexAtSort;
        if (slot < 2 || slot > 4) return;
        // A reference to the member itself, so assigning to it changes m_cardC, m_cardD or
        // m_cardE.
        auto& ref = fnSlotRef(slot);
        if (ref) {
            ref = nullptr;
            card->fnCardDisSelect();
        } else {
            ref = card;
            card->fnCardSelect();
        }
        return;
    }
    if (card->m_bSelected) {
        std::erase(m_pickQueue, card);
        card->fnCardDisSelect();
        return;
    }
    // A further pick pushes out the oldest instead of being refused: tapping 3, 10 and then 17
    // leaves 10 and 17 selected.
    if (static_cast<int>(m_pickQueue.size()) >= PICK_NUMBER) {
        auto oldest = m_pickQueue.front();
        m_pickQueue.pop_front();
        oldest->fnCardDisSelect();
    }
    m_pickQueue.push_back(card);
    card->fnCardSelect();
}

void PlayerPorkerAll::fnPlacePick(const std::shared_ptr<Poker>& card, std::vector<int32_t>& picks) {
    picks.push_back(card->m_nCardIndex());
    card->fnShowEye();
    // The card is switched off individually because fnBuyingTime reopens the whole row while the
    // picks must stay fixed.
    card->setMouseChildren(false);
    card->setMouseEnabled(false);
}

// Tapped cards come first, in tap order, and the leftmost unpicked cards fill any gap. For the
// hand 3, 10, 17, 30, 44 with only 30 tapped, the picks are 30 and 3, the row becomes 30, 3, 10,
// 17, 44 and the result is 30, 7, 2, 3, 0, 3.
std::vector<int32_t> PlayerPorkerAll::fnShowPickCard() {
    fnTakeTaps(false);
    std::vector<int32_t> picks;
    std::vector<std::shared_ptr<Poker>> picked;
    for (const auto& card : m_pickQueue) {
        fnPlacePick(card, picks);
        picked.push_back(card);
    }
    for (const auto& card : m_arCard) {
        if (static_cast<int>(picked.size()) >= PICK_NUMBER) break;
        if (std::find(picked.begin(), picked.end(), card) != picked.end()) continue;
        fnPlacePick(card, picks);
        picked.push_back(card);
        // Automatic picks join the queue too, so m_pickQueue ends up matching what was shown.
        m_pickQueue.push_back(card);
    }
    for (const auto& card : m_arCard) card->fnHideArrow();

    std::vector<int32_t> rest;
    for (const auto& card : m_arCard) {
        if (std::find(picked.begin(), picked.end(), card) == picked.end())
            rest.push_back(card->m_nCardIndex());
    }
    // Only the remaining cards are sorted; the picks keep their order at the front.
    std::sort(rest.begin(), rest.end());
    std::vector<int32_t> target(picks.begin(), picks.end());
    target.insert(target.end(), rest.begin(), rest.end());
    Poker::fnSortMove(m_arCard, target);
    // Read after the sort, when the first two places of the row belong to the picks.
    m_cardA = m_arCard.size() > 0 ? m_arCard[0] : nullptr;
    m_cardB = m_arCard.size() > 1 ? m_arCard[1] : nullptr;

    // A row of fewer than two cards (a broken deal) answers -1 for what it lacks.
    std::vector<int32_t> out;
    for (int i = 0; i < PICK_NUMBER; ++i) {
        if (i < static_cast<int>(picked.size())) {
            const auto& card = picked[static_cast<std::size_t>(i)];
            out.insert(out.end(), {card->m_nCardIndex(), card->m_nDivid(), card->m_nMod()});
        } else {
            out.insert(out.end(), {-1, -1, -1});
        }
    }
    return out;
}

// --- exchange -----------------------------------------------------------------------------

std::shared_ptr<Poker>& PlayerPorkerAll::fnSlotRef(int slot) {
    switch (slot) {
        case 2:
            return m_cardC;
        case 3:
            return m_cardD;
        // Any slot other than 2 or 3 lands on m_cardE, so callers must check for the range 2 to 4
        // first.
        default:
            return m_cardE;
    }
}

void PlayerPorkerAll::fnBuyingTime() {
    fnTakeTaps(true);
    // Switches onCardTap from picking to choosing; fnNewGame switches it back.
    m_bBuying = true;
    for (std::size_t s = 2; s < m_arCard.size(); ++s) m_arCard[s]->fnShowArrow();
}

void PlayerPorkerAll::fnBuyingConfirm() {
    // The OK button and the countdown can both confirm; the choice goes out once.
    if (m_bSent || m_bDestroyed) return;
    // Cleared only by fnNewGame, so a hand gets one confirmation. Repeats after a reconnect go
    // through fnSendBuying, which does not test this flag.
    m_bSent = true;
    for (std::size_t s = 2; s < m_arCard.size(); ++s) m_arCard[s]->fnHideArrow();
    fnTakeTaps(false);
    m_arChosenSlots.clear();
    m_arBuying.clear();
    // Fills two parallel lists in ascending slot order. In the row 30, 3, 10, 17, 44 with the last
    // two chosen, the slots are 3, 4 and the cards 17, 44. With nothing chosen, an empty list is
    // still sent.
    for (int slot = 2; slot <= 4; ++slot) {
        auto& ref = fnSlotRef(slot);
        if (!ref) continue;
        m_arChosenSlots.push_back(slot);
        m_arBuying.push_back(ref->m_nCardIndex());
        tweens().to(ref, kOutMs, {{"x", ref->x() + kOutBy}},
                    plat::TweenOptions().ease("easeOutBack"));
    }
    // fnSendBuying takes an event because the bus also calls it as a listener; it ignores the
    // argument, so an empty one will do.
    plat::Event none("");
    fnSendBuying(none);
}

// Sends the choice, first from fnBuyingConfirm and again whenever the reconnect event arrives
// before a reply. m_arBuying was fixed at confirmation, so a repeat carries the same cards, while
// the token and game id are read afresh.
void PlayerPorkerAll::fnSendBuying(plat::Event&) {
    if (m_bDestroyed) return;
    auto& bus = EventManager::instance();
    GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    bus.register_(GameEvent::GAME_RECONNECT_EVENT,
                  plat::listener(this, &PlayerPorkerAll::fnSendBuying));
    const std::string token = SessionToken::fnOfPlayer();
    const int32_t gameId = GameConfig::game_openBetInfo ? GameConfig::game_openBetInfo->game_id : 0;
    SessionManager::instance().request(
        Protocol::GAME_BUYING,
        NetParams{{"token", token}, {"game_id", gameId}, {"player_buying", JsonValue(m_arBuying)}},
        plat::bind(this, &PlayerPorkerAll::onBuying),
        plat::bind(this, &PlayerPorkerAll::onBuyingFail));
}

void PlayerPorkerAll::onBuying(NetEvent& e) {
    GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
    // Dropped on any reply, even a refusal or one reaching a destroyed row; otherwise a later
    // reconnect would send the exchange again.
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &PlayerPorkerAll::fnSendBuying));
    if (m_bDestroyed) return;
    auto info = std::make_shared<BuyingInfo>(JsonValue(e.text()));
    // The rejections below return before game_buyingInfo is stored, so no cards are replaced and
    // the confirm event does not fire.
    if (e.result != 1) {
        ErrorMessagePanel::fnPost("onBuying " + e.text());
        return;
    }
    // The new cards become indexes of the row: a reply that does not fit the hand stops
    // here as a refused one does.
    if (!fnValidBuying(*info)) {
        ErrorMessagePanel::fnPost("onBuying " + e.text());
        return;
    }
    const double ratio = GameConfig::game_table ? GameConfig::game_table->max_ratio2 : 0;
    if (!PickInfo::fnRoundFieldsValid(e.text(), ratio)) {
        ErrorMessagePanel::fnPost("onBuying " + e.text());
        return;
    }
    // Stored before fnReplace, which reads the replacements from it; fnReplacedSort later takes
    // the final order from it.
    GameConfig::game_buyingInfo = info;
    fnReplace();
}

// Leaves the reconnect registration in place, so the same choice can still be sent again.
void PlayerPorkerAll::onBuyingFail(NetEvent& e) {
    plat::trace("buying failed: " + e.type());
}

// Checks the reply against the row as it stands, before any card is replaced. With 30, 3, 10 kept
// and two cards given up, replacements 5, 21 make the hand 30, 3, 10, 5, 21, and player_cards must
// contain all five.
bool PlayerPorkerAll::fnValidBuying(const BuyingInfo& info) const {
    std::vector<int32_t> chosen;
    std::vector<int32_t> kept;
    for (std::size_t s = 0; s < m_arCard.size(); ++s) {
        const int slot = static_cast<int>(s);
        if (std::find(m_arChosenSlots.begin(), m_arChosenSlots.end(), slot) !=
            m_arChosenSlots.end()) {
            chosen.push_back(m_arCard[s]->m_nCardIndex());
        } else {
            kept.push_back(m_arCard[s]->m_nCardIndex());
        }
    }
    const auto& replace = info.player_replace_cards;
    // One new card per card given up; fnReplace pairs them by position.
    if (replace.size() != chosen.size()) return false;
    for (int32_t card : replace) {
        if (!Poker::fnIsCardIndex(card)) return false;
    }
    if (!Poker::fnIsCardList(info.player_cards, 5)) return false;
    // The final hand is the kept cards, the picks among them, and the replacements.
    std::vector<int32_t> hand = kept;
    hand.insert(hand.end(), replace.begin(), replace.end());
    return hand.size() == 5 && Poker::fnContainsAll(info.player_cards, hand);
}

// Replacements go to the chosen slots in ascending order: slots 2, 4 with cards 5, 21 put 5 in
// slot 2 and 21 in slot 4. If nothing was chosen, the two delayed steps still run, so the exchange
// finishes normally.
void PlayerPorkerAll::fnReplace() {
    const auto& replace = GameConfig::game_buyingInfo->player_replace_cards;
    m_arNewCards.clear();
    std::size_t next = 0;
    for (int slot : m_arChosenSlots) {
        if (slot < 2 || slot > 4 || next >= replace.size()) continue;
        const auto s = static_cast<std::size_t>(slot);
        if (s >= m_arCard.size()) continue;
        auto old = m_arCard[s];
        old->fnDestory();
        if (m_mcCards->contains(old)) m_mcCards->removeChild(old);
        auto card = plat::create<Poker>(replace[next++]);
        card->setName("card_new_" + std::to_string(slot));
        // Set by hand because the new card has not been through a sort yet.
        card->m_nCardIndexAtSort = slot;
        card->setMouseChildren(false);
        card->setMouseEnabled(false);
        card->setX(kEnterX);
        m_mcCards->addChild(card);
        tweens().to(card, kDealSlideMs, {{"x", Poker::fnSlotX(slot)}},
                    plat::TweenOptions().ease("easeOutExpo"));
        m_arCard[s] = card;
        fnSlotRef(slot) = card;
        m_arNewCards.push_back(card);
    }
    fnLater(&PlayerPorkerAll::fnReplacedFaceUp, kFaceUpMs);
    fnLater(&PlayerPorkerAll::fnReplacedSort, kReplaceSortMs);
}

void PlayerPorkerAll::fnReplacedFaceUp() {
    for (const auto& card : m_arNewCards) card->fnCardShow();
    // Slots that were not exchanged still have a null reference; they now take the kept card. From
    // here on, non-null no longer means "chosen".
    for (int slot = 2; slot <= 4 && slot < static_cast<int>(m_arCard.size()); ++slot) {
        auto& ref = fnSlotRef(slot);
        if (!ref) ref = m_arCard[static_cast<std::size_t>(slot)];
    }
}

void PlayerPorkerAll::fnReplacedSort() {
    for (const auto& card : m_arCard) card->fnHideEye();
    // The final order is that of the reply's player_cards and is not sorted locally.
    Poker::fnSortMove(m_arCard, GameConfig::game_buyingInfo->player_cards);
    fnLater(&PlayerPorkerAll::fnBuyingFinish, kBuyingFinishMs);
}

void PlayerPorkerAll::fnBuyingFinish() {
    fnFire(PokerEvent::POKER_PLAYER_BUYING_CONFIRM_EVENT);
}

// --- plumbing -----------------------------------------------------------------------------

void PlayerPorkerAll::fnFire(const char* detail) {
    if (!m_bDestroyed) CardRow::fnFire(*this, detail);
}

void PlayerPorkerAll::fnLater(void (PlayerPorkerAll::*step)(), std::int64_t ms) {
    // Keeps the timeout id in m_arPending, which lets fnNewGame and fnDestory cancel the step.
    // Steps such as fnSortAfterDeal and fnReplacedSort do not test m_bDestroyed and depend on that
    // cancellation.
    CardRow::fnLater(m_arPending, plat::bind(this, step), ms);
}

void PlayerPorkerAll::fnDestory() {
    // Set first, so a tween completion or network reply that still arrives returns early. The
    // method can run twice, once from the owner and once on leaving the stage.
    m_bDestroyed = true;
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &PlayerPorkerAll::fnSendBuying));
    CardRow::fnStop(m_arPending, *m_mcCards);
}

void PlayerPorkerAll::onRemovedFromStage(plat::Event& e) {
    // Only the row's own removal counts; a card taken out in fnReplace must not end the row.
    if (e.target() == this) fnDestory();
}
