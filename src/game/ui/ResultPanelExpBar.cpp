/*
 * Draws the level, the experience and the next mark from the signed-in player and animates a gain
 * on top of them. fnSetResultExp cuts the gain into equal steps for the sequencer; a tick raises
 * the shown experience, then redraws the fill and realigns the text. At the end the bar is laid
 * out again from the player, so the player's own figures replace what the ticks added up to, and
 * the events go out. The numbers held by lv, exp and expNext are the animation's working state:
 * the level comparison and the fill read them, not the player.
 */
#include "ui/ResultPanelExpBar.h"

#include <cmath>
#include <string>

#include "GameConfig.h"
#include "event/GameEvent.h"
#include "lib/QuenboExpSmall.h"
#include "lib/TweenRepeat.h"
#include "model/PlayerInfo.h"
#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

namespace {
constexpr double kGroupRight = 680;
constexpr int32_t kMaxTicks = 20;
constexpr double kTickSeconds = 0.02;
constexpr int kSeparatorFrame = 13;
}  // namespace

void ResultPanelExpBar::construct() {
    plat::Container::construct();
    auto& art = *plat::platform().art;
    m_mc = art.createAs<plat::Clip>("Poker_Exp_Bar");
    m_mc->setName("bar");
    addChild(m_mc);
    m_mcFill = m_mc->getChildByNameAs<plat::Clip>("exp");
    m_txtName = m_mc->getChildByNameAs<plat::TextField>("txt_name");
    if (m_txtName) m_txtName->setMouseEnabled(false);

    lv = plat::create<QuenboExpSmall>();
    lv->setName("lv");
    addChild(lv);
    m_group = plat::create<plat::Container>();
    m_group->setName("group");
    m_group->setY(30);
    addChild(m_group);
    exp = plat::create<QuenboExpSmall>();
    exp->setName("exp");
    m_group->addChild(exp);
    m_mcSeparator = art.createAs<plat::Clip>(QuenboExpSmall::GLYPH_CLASS);
    m_mcSeparator->setName("separator");
    m_mcSeparator->gotoAndStop(kSeparatorFrame);
    m_group->addChild(m_mcSeparator);
    expNext = plat::create<QuenboExpSmall>();
    expNext->setName("expNext");
    m_group->addChild(expNext);
    m_tween = plat::create<TweenRepeat>();
    fnLayout();
}

// Rounding the step up keeps the run within kMaxTicks, and rounding the ticks down keeps it from
// passing the amount. For 50 the step is (50 + 19) / 20 = 3 with 50 / 3 = 16 ticks, 48 in all; the
// missing 2 appear when fnFillEnd lays the bar out again.
ResultPanelExpBar::Steps ResultPanelExpBar::fnStepsFor(int32_t amount) {
    if (amount <= 0) return {};
    // In 64 bits: an amount near 2^31 would overflow the rounding up.
    const auto step = static_cast<int32_t>((std::int64_t{amount} + kMaxTicks - 1) / kMaxTicks);
    return {step, amount / step};
}

int ResultPanelExpBar::fnFrameFor(double shown, double nextExp, int lastFrame) {
    // The negated test sends NaN to the full bar too, along with zero and negative marks.
    if (!(nextExp > 0)) return lastFrame;
    const int frame = plat::toInt32(std::trunc(shown / nextExp * 100));
    // Frames start at 1, so a share below one per cent is lifted: 5 of 1000 cuts to 0 and shows
    // frame 1, while 450 of 1000 shows frame 45.
    return frame < 1 ? 1 : frame;
}

void ResultPanelExpBar::fnLayout() {
    const auto& player = GameConfig::game_playerInfo;
    if (!player) return;
    if (m_txtName) m_txtName->setText(player->nickname().value_or(""));
    const int32_t level = plat::toInt32(player->level());
    lv->fnSetValue(level);
    lv->setY(34);
    lv->setX(level < 10 ? 112 : (level < 100 ? 125 : 137));
    const double nextExp = player->next_exp();
    if (!(nextExp > 0)) {
        // At the top mark the bar reads 0 / 0 and stays full.
        exp->fnSetValue2(0);
        expNext->fnSetValue2(0);
    } else {
        exp->fnSetValue2(player->exp());
        expNext->fnSetValue2(nextExp);
    }
    // Must follow the setters above, since the fill is worked out from the values exp and expNext
    // hold.
    fnShowFill();
    fnLayoutGroup();
}

void ResultPanelExpBar::fnShowFill() {
    if (!m_mcFill) return;
    m_mcFill->gotoAndStop(fnFrameFor(exp->m_nExp, expNext->m_nExp, m_mcFill->totalFrames()));
}

void ResultPanelExpBar::fnLayoutGroup() {
    exp->setX(0);
    const double expWidth = exp->width();
    m_mcSeparator->setX(expWidth + 22);
    expNext->setX(m_mcSeparator->x() + m_mcSeparator->width());
    // Anchors the group on the right: with exp 60 wide, a separator of 10 and expNext 80, the
    // parts sit at 0, 82 and 92, and the group moves to 680 - 172 = 508. An experience that grows
    // wider during the ticks therefore pushes the group to the left.
    m_group->setX(kGroupRight - (expNext->x() + expNext->width()));
}

void ResultPanelExpBar::fnSetResultExp(int32_t nLevel, int32_t nAddExp) {
    if (m_bDestroyed) return;
    int32_t amount = nAddExp;
    // Compares with the level still on display, so this has to run before fnLayout takes over a
    // new level from the player.
    m_bLevelUp = lv->m_nExp != nLevel;
    // A passed level fills only the rest up to the mark shown when the match began.
    if (m_bLevelUp)
        amount = plat::toInt32(static_cast<double>(std::int64_t{expNext->m_nExp} - exp->m_nExp));
    const Steps steps = fnStepsFor(amount);
    if (steps.ticks <= 0) {
        // Ends on the next turn of the scheduler, once the battle screen has put the new
        // level and experience into the player.
        auto& scheduler = *plat::platform().scheduler;
        // Drops an end still waiting from an earlier call, so two calls in a row report one
        // finish.
        scheduler.clearTimeout(m_nEndCall);
        m_nEndCall = scheduler.setTimeout(plat::bind(this, &ResultPanelExpBar::fnFillEnd), 0);
        return;
    }
    m_nStep = steps.step;
    // The sequencer is the bar's own: its call-backs hold the bar weakly.
    m_tween->fnSetInit(steps.ticks, kTickSeconds, 0,
                       plat::bind(this, &ResultPanelExpBar::fnTick).weak(),
                       plat::bind(this, &ResultPanelExpBar::fnFillEnd).weak());
}

void ResultPanelExpBar::fnTick(int32_t) {
    if (m_bDestroyed) return;
    exp->fnAddExpValue(m_nStep);
    fnShowFill();
    fnLayoutGroup();
}

void ResultPanelExpBar::fnFillEnd() {
    m_nEndCall = 0;
    if (m_bDestroyed) return;
    fnLayout();
    GameEvent finish(GameEvent::GAME_EVENT, GameEvent::GAME_EXP_TWEEN_FINISH_EVENT);
    dispatchEvent(finish);
    // The flag is read again because a listener of the finish event may have called fnDestory.
    // Finish is dispatched before level-up.
    if (m_bDestroyed || !m_bLevelUp) return;
    if (GameConfig::game_playerInfo) GameConfig::game_playerInfo->boardcast();
    GameEvent levelUp(GameEvent::GAME_EVENT, GameEvent::GAME_LEVEL_UP_EVENT);
    dispatchEvent(levelUp);
}

void ResultPanelExpBar::fnDestory() {
    // Nothing here resets this flag, so later ticks, ends and new gains all return early.
    m_bDestroyed = true;
    if (plat::hasPlatform()) {
        if (auto scheduler = plat::platform().scheduler) scheduler->clearTimeout(m_nEndCall);
    }
    m_nEndCall = 0;
    m_tween->fnStop();
}
