/*
 * Keeps the player's coins, diamonds and win record on screen and animates coin changes. Diamond
 * and record events from the bus redraw their own figures, while the coin figure moves only when
 * fnCoinChange or fnBetCoins is called. An animation fixes its step size first, then a
 * TweenBashAni calls back once per chip to move the figure by that step. When it ends, the figure
 * is set from GameConfig::game_playerInfo, so the stored balance has the last word over the
 * animated sum. The bus listeners come off in fnDestory as well as in the destructor.
 */
#include "ui/PlayerStatusFooter.h"

#include <vector>

#include "GameConfig.h"
#include "event/GameEvent.h"
#include "item/BetCoin.h"
#include "lib/QuenboCoin.h"
#include "lib/QuenboDiamond.h"
#include "lib/TweenBashAni.h"
#include "lib/TxtLangTransfer.h"
#include "model/GameTable.h"
#include "model/PlayerInfo.h"
#include "model/PlayerRecord.h"
#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "util/EventManager.h"

namespace {
constexpr double kFooterY = 1200;
constexpr double kCoinX = 440;
constexpr double kDiamondX = 635;
constexpr double kNumbersY = 1242;
constexpr double kFlyFromX = 360;
constexpr double kFlyFromY = 700;
constexpr double kFlyToX = 481;
constexpr double kFlyToY = 1251;
constexpr double kFlyScale = 0.5;
constexpr double kStepSeconds = 0.25;

double playerCoin() {
    return GameConfig::game_playerInfo ? GameConfig::game_playerInfo->coin() : 0;
}
// An ante a chip, unless the chips were bounded: then each carries its share.
double stepOf(double amount, double unit, int32_t chips) {
    // With an ante of 100, an amount of 500 in 5 chips gives steps of 100. If 5000 comes back
    // bounded to 20 chips, 5000 / 100 = 50 differs from 20, so each step is 5000 / 20 = 250 and
    // the steps still add up to 5000. Callers turn away a count of zero or less beforehand, which
    // keeps the divisor above zero.
    return chips == plat::toInt32(amount / unit) ? unit : amount / chips;
}
double playerDiamond() {
    return GameConfig::game_playerInfo ? GameConfig::game_playerInfo->diamond() : 0;
}
}  // namespace

void PlayerStatusFooter::construct() {
    plat::Container::construct();
    auto& art = *plat::platform().art;
    m_mcFooter = art.createAs<plat::Container>("Poker_Game_Footer");
    m_mcFooter->setName("footer");
    m_mcFooter->setY(kFooterY);
    addChild(m_mcFooter);
    m_mcCoin = plat::create<QuenboCoin>();
    m_mcCoin->setName("coin");
    m_mcCoin->setPosition(kCoinX, kNumbersY);
    m_mcCoin->fnSetValue(playerCoin());
    addChild(m_mcCoin);
    m_mcDiamond = plat::create<QuenboDiamond>();
    m_mcDiamond->setName("diamond");
    m_mcDiamond->setPosition(kDiamondX, kNumbersY);
    m_mcDiamond->fnSetValue(playerDiamond());
    addChild(m_mcDiamond);
    m_tweenBash = plat::create<TweenBashAni>();
    m_tweenBash->setName("fly_in");
    m_tweenBash->setVisible(false);
    addChild(m_tweenBash);

    // Weak, so the footer can go without fnDestory; its destructor takes them off.
    m_onDiamond = plat::listener(this, &PlayerStatusFooter::onDiamondChange).weak();
    m_onRecord = plat::listener(this, &PlayerStatusFooter::onRecordChange).weak();
    auto& bus = EventManager::instance();
    // The members registered here are the ones handed to remove later, so they must not be
    // reassigned in between.
    bus.register_(GameEvent::GAME_DIAMOND_CHANGE_EVENT, m_onDiamond);
    bus.register_(GameEvent::GAME_PLAYER_RECORD_CHANGE, m_onRecord);
}

PlayerStatusFooter::~PlayerStatusFooter() {
    fnRemoveRegistrations();
}

void PlayerStatusFooter::fnDestory() {
    fnRemoveRegistrations();
    // The count-down sequencer exists only after a first count-down, hence the null check; the
    // fly-in one is made in construct. Both get an empty list and no callbacks.
    if (m_tweenCountDown) m_tweenCountDown->fnSetInit({}, 0, 0, 0, 0, 1, 1, 1, 0);
    m_tweenBash->fnSetInit({}, 0, 0, 0, 0, 1, 1, 1, 0);
}

void PlayerStatusFooter::fnRemoveRegistrations() {
    auto& bus = EventManager::instance();
    bus.remove(GameEvent::GAME_DIAMOND_CHANGE_EVENT, m_onDiamond);
    bus.remove(GameEvent::GAME_PLAYER_RECORD_CHANGE, m_onRecord);
}

double PlayerStatusFooter::bet() {
    // Without a table the ante is 0; fnBetCoins passes it to fnChipsFor and does nothing when the
    // count is not positive.
    return GameConfig::game_table ? GameConfig::game_table->bet : 0;
}

std::shared_ptr<plat::TextField> PlayerStatusFooter::field(const std::string& name) const {
    return m_mcFooter->getChildByNameAs<plat::TextField>(name);
}

void PlayerStatusFooter::fnCoinChange() {
    m_mcCoin->fnSetValue(playerCoin());
}

void PlayerStatusFooter::fnBetCoins(double amount) {
    const double unit = bet();
    if (amount > 0) {
        const int32_t c = BetCoin::fnChipsFor(amount, unit);
        if (c <= 0) return;
        // Set before the tween starts, because onFlyInLanded receives only counters and reads the
        // step from here.
        m_nFlyStep = stepOf(amount, unit, c);
        auto& art = *plat::platform().art;
        std::vector<plat::DisplayObjectPtr> chips;
        for (int32_t i = 0; i < c; ++i) {
            auto chip = art.createAs<plat::Container>("Poker_Bet_Coin");
            if (auto base = chip->getChildByName("coin_base")) base->setVisible(false);
            chips.push_back(chip);
        }
        m_tweenBash->setVisible(true);
        // The footer owns the tween, so the callbacks hold the footer weakly; strong ones would
        // form a cycle that keeps both alive.
        m_tweenBash->fnSetInit(std::move(chips), kFlyFromX, kFlyFromY, kFlyToX, kFlyToY, kFlyScale,
                               kFlyScale, 1, kStepSeconds, "easeOutExpo",
                               TweenBashAni::ItemFn::member(self<PlayerStatusFooter>(),
                                                            &PlayerStatusFooter::onFlyInLanded)
                                   .weak(),
                               TweenBashAni::DoneFn::member(self<PlayerStatusFooter>(),
                                                            &PlayerStatusFooter::onFlyInDone)
                                   .weak());
        return;
    }
    const int32_t c = BetCoin::fnChipsFor(-amount, unit);
    if (c <= 0) return;
    // The amount is negated, so the step is positive and onCountDownStep subtracts it.
    m_nCountStep = stepOf(-amount, unit, c);
    // A fresh sequencer that is never shown paces the count-down; it lives in the footer so
    // that the screen's exit stops it with the footer's other tweens.
    if (m_tweenCountDown) removeChild(m_tweenCountDown);
    m_tweenCountDown = plat::create<TweenBashAni>();
    m_tweenCountDown->setName("count_down");
    m_tweenCountDown->setVisible(false);
    addChild(m_tweenCountDown);
    std::vector<plat::DisplayObjectPtr> steps;
    // Empty containers serve as beats: they start and end at 0, 0, and only their timing counts.
    // Eight steps of 0.25 s take 2 s.
    for (int32_t i = 0; i < c; ++i) steps.push_back(plat::create<plat::Container>());
    m_tweenCountDown->fnSetInit(std::move(steps), 0, 0, 0, 0, 1, 1, 1, kStepSeconds, "linear",
                                TweenBashAni::ItemFn::member(self<PlayerStatusFooter>(),
                                                             &PlayerStatusFooter::onCountDownStep)
                                    .weak(),
                                TweenBashAni::DoneFn::member(self<PlayerStatusFooter>(),
                                                             &PlayerStatusFooter::onCountDownDone)
                                    .weak());
}

void PlayerStatusFooter::onFlyInLanded(int32_t, int32_t) {
    m_mcCoin->fnAddCoinValue(m_nFlyStep);
}

void PlayerStatusFooter::onFlyInDone() {
    m_tweenBash->setVisible(false);
    // Replaces the stepped sum with the real balance, which also absorbs rounding in the shares.
    m_mcCoin->fnSetValue(playerCoin());
}

void PlayerStatusFooter::onCountDownStep(int32_t, int32_t) {
    m_mcCoin->fnMinusCoinValue(m_nCountStep);
}

void PlayerStatusFooter::onCountDownDone() {
    m_mcCoin->fnSetValue(playerCoin());
}

std::string PlayerStatusFooter::fnRateText(int32_t win, int32_t lose) {
    // Negative counts are taken as 0. The 64-bit type matters because 2000 * w would pass the
    // 32-bit range at a little over a million wins.
    const int64_t w = win > 0 ? win : 0;
    const int64_t total = w + (lose > 0 ? lose : 0);
    if (w == 0 || total == 0) return "0.0";
    // Tenths of a percent in integers, so ties round away from zero exactly.
    const int64_t tenths = (2000 * w + total) / (2 * total);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The third argument is ignored: the percentage is worked out from win and lose, so it agrees with
// the counts beside it.
void PlayerStatusFooter::fnSetWinLoseRate(int32_t win, int32_t lose, double) {
    auto set = [this](const char* name, const std::string& text) {
        // A label absent from the footer art is skipped and the others are still written.
        if (auto f = field(name)) f->setText(text);
    };
    set("txt_win", TxtLangTransfer::WIN() + ": ");
    set("txt_win_number", std::to_string(win));
    set("txt_lose", TxtLangTransfer::LOSE() + ": ");
    set("txt_lose_number", std::to_string(lose));
    set("txt_rate", TxtLangTransfer::WIN_LOSE_RATE() + ":");
    set("txt_rate_number", fnRateText(win, lose) + "%");
}

void PlayerStatusFooter::onDiamondChange(plat::Event&) {
    m_mcDiamond->fnSetValue(playerDiamond());
}

void PlayerStatusFooter::onRecordChange(plat::Event&) {
    const auto& record = GameConfig::game_playerRecord();
    // Without a record the texts shown so far stay.
    if (!record) return;
    fnSetWinLoseRate(record->win, record->lose, record->rate);
}
