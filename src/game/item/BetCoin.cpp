/*
 * Shows a side's bet as chips that fly in and stack up. A new total is split into chip values
 * queued in m_arInFlight, and the tween flies one chip for each entry. Each landing takes the
 * front entry off the queue, adds a lasting chip to the pile and moves the figure on. The queue
 * and the tween must therefore keep the same order and length.
 */
#include "item/BetCoin.h"

#include <algorithm>

#include "GameConfig.h"
#include "handler/QXZSoundHandler.h"
#include "handler/QuenboFontNumberLoadHandler.h"
#include "lib/QuenboCoin.h"
#include "lib/RandomMachine.h"
#include "lib/TweenBashAni.h"
#include "model/GameTable.h"
#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"

namespace {
constexpr double kChipStartX = 92;
constexpr double kChipStartDistance = 500;
constexpr double kChipStep = 8;
constexpr double kChipSeconds = 0.25;
constexpr double kTotalY = 15;
}  // namespace

void BetCoin::construct() {
    plat::Container::construct();
    auto& art = *plat::platform().art;
    // Children are added from back to front: pile, plate, figure, then the layer of flying chips
    // on top.
    m_mcPile = plat::create<plat::Container>();
    m_mcPile->setName("pile");
    addChild(m_mcPile);
    m_mcPlate = art.create("Poker_Coin_Bet_Base");
    m_mcPlate->setName("plate");
    m_mcPlate->setVisible(false);
    addChild(m_mcPlate);
    m_mcTotal = plat::create<QuenboCoin>();
    m_mcTotal->setName("total");
    m_mcTotal->setY(kTotalY);
    m_mcTotal->setVisible(false);
    addChild(m_mcTotal);
    m_tweenBash = plat::create<TweenBashAni>();
    m_tweenBash->setName("flying");
    addChild(m_tweenBash);
    QuenboFontNumberLoadHandler::fnGetInstance()->fnLoadFont();
}

// Without a table the ante is 0, which the callers treat as no chips and never divide by.
double BetCoin::bet() {
    return GameConfig::game_table ? GameConfig::game_table->bet : 0;
}

int32_t BetCoin::fnChipsFor(double amount, double unit) {
    // Written as a negation so that a NaN unit is turned away along with zero and negative ones.
    if (!(unit > 0)) return 0;
    const int32_t c = plat::toInt32(amount / unit);
    return c < kMostChips ? c : kMostChips;
}

void BetCoin::m_nBetCoins(double total) {
    const double unit = bet();
    const double added = total - m_nLastTotal;
    const int32_t whole = unit > 0 ? plat::toInt32(added / unit) : 0;
    m_nLastTotal = total;
    if (whole <= 0) return;
    // A full pile still flies one chip, so the figure moves on to the new total.
    const int32_t room = std::max(1, kMostChips - landedChips() - chipsInFlight());
    const int32_t c = std::min(whole, room);
    // When the chips are fewer than the antes they share the added amount equally: with an ante of
    // 10, 38 chips landed and 1 flying, 50 more leaves room for 1 chip, worth 50.
    const double each = c == whole ? unit : added / c;
    // Chips still flying from an earlier total keep flying with the new ones.
    for (int32_t i = 0; i < c; ++i) m_arInFlight.push_back(each);
    fnFlyNext();
}

// Builds a fresh set of chips for the whole queue, including those queued by an earlier total.
void BetCoin::fnFlyNext() {
    std::vector<plat::DisplayObjectPtr> chips;
    auto& art = *plat::platform().art;
    for (std::size_t i = 0; i < m_arInFlight.size(); ++i) {
        auto chip = std::dynamic_pointer_cast<plat::Container>(art.create("Poker_Bet_Coin"));
        if (auto base = chip ? chip->getChildByName("coin_base") : nullptr) base->setVisible(false);
        chips.push_back(chip);
    }
    const double startY = m_side == Side::Player ? kChipStartDistance : -kChipStartDistance;
    // The landing callback is weak because this object owns the tween; a strong one would tie the
    // two in a cycle.
    m_tweenBash->fnSetInit(
        std::move(chips), kChipStartX, startY, 0, 0, 1, 1, 1, kChipSeconds, "easeOutExpo",
        TweenBashAni::ItemFn::member(self<BetCoin>(), &BetCoin::onChipLanded).weak());
}

void BetCoin::onChipLanded(int32_t, int32_t) {
    // The landed chip leaves the queue first, so the sum further down covers just those still
    // flying.
    if (!m_arInFlight.empty()) m_arInFlight.pop_front();
    m_mcPlate->setVisible(true);
    m_mcTotal->setVisible(true);
    const double unit = bet();
    // The chips already in the pile: the antes on show, never more than the pile holds.
    int32_t n = unit > 0 ? plat::toInt32(m_nShownTotal / unit) : 0;
    if (n > landedChips()) n = landedChips();
    auto chip =
        std::dynamic_pointer_cast<plat::Container>(plat::platform().art->create("Poker_Bet_Coin"));
    if (auto base = chip->getChildByName("coin_base")) base->setVisible(false);
    chip->setX(n == 0 ? 0 : RandomMachine::fnGetRanOneValue(m_arJitter));
    chip->setY(-kChipStep * (n + 1));
    m_mcPile->addChild(chip);
    // Raises the flying layer to the level of the chip just placed, so the next flight ends at the
    // new top of the pile.
    m_tweenBash->setY(-kChipStep * (n + 1));
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSoundCoin();
    double flying = 0;
    for (double v : m_arInFlight) flying += v;
    // With an ante of 10 and a first total of 35, three chips of 10 fly: the figure reads 35 - 20
    // = 15, then 25, then 35. The odd 5 thus shows from the first landing on.
    m_nShownTotal = m_arInFlight.empty() ? m_nLastTotal : m_nLastTotal - flying;
    m_mcTotal->fnSetValue(m_nShownTotal);
    m_mcTotal->setX(m_mcTotal->width() / 2 - 9);
}
