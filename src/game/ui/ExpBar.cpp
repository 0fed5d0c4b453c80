/*
 * Draws the player's nickname, level and experience from GameConfig::game_playerInfo. construct
 * builds the parts once and registers two bus events; the events serve as signals, and each
 * handler reads the current player afresh. The experience group is laid out from left to right by
 * measured widths, then moved as a whole to end at a fixed right edge, so it stays hidden until
 * the first experience event has placed it.
 */
#include "ui/ExpBar.h"

#include <algorithm>
#include <cmath>

#include "GameConfig.h"
#include "event/GameEvent.h"
#include "lib/QuenboExpSmall.h"
#include "model/PlayerInfo.h"
#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "util/EventManager.h"

void ExpBar::construct() {
    Container::construct();
    setName("expBar");
    m_mc = plat::platform().art->createAs<plat::Clip>("Poker_Exp_Bar");
    m_mc->setName("art");
    addChild(m_mc);
    if (auto name = m_mc->getChildByNameAs<plat::TextField>("txt_name")) {
        name->setMouseEnabled(false);
        name->setSelectable(false);
    }

    m_spLv = plat::create<plat::Container>();
    m_spLv->setName("levelGroup");
    addChild(m_spLv);
    m_lv = plat::create<QuenboExpSmall>();
    m_lv->setName("lv");
    m_spLv->addChild(m_lv);

    m_spExp = plat::create<plat::Container>();
    m_spExp->setName("expGroup");
    m_spExp->setY(kExpGroupY);
    addChild(m_spExp);
    m_exp = plat::create<QuenboExpSmall>();
    m_exp->setName("exp");
    m_spExp->addChild(m_exp);
    m_mcSeparator = plat::platform().art->createAs<plat::Clip>(QuenboExpSmall::GLYPH_CLASS);
    m_mcSeparator->setName("separator");
    m_mcSeparator->gotoAndStop(kSeparatorFrame);
    m_spExp->addChild(m_mcSeparator);
    m_expNext = plat::create<QuenboExpSmall>();
    m_expNext->setName("expNext");
    m_spExp->addChild(m_expNext);
    // Drawn by the broadcast that follows the sign-in.
    m_spExp->setVisible(false);

    auto& bus = EventManager::instance();
    bus.register_(GameEvent::GAME_EXP_CHANGE_EVENT, plat::listener(this, &ExpBar::onExpChange));
    bus.register_(GameEvent::GAME_NICKNAME_CHANGE_EVENT,
                  plat::listener(this, &ExpBar::onNicknameChange));
}

// A wider number ends further right: level 9 gives 112, level 10 gives 125 and level 100 gives
// 137.
double ExpBar::fnLevelRight(double level) {
    const std::int32_t l = plat::toInt32(level);
    if (l < 10) return 112;
    if (l < 100) return 125;
    return 137;
}

// The ratio becomes a percentage that picks the frame: 250 of 1000 gives frame 25. With 100
// frames, 0 experience is raised to frame 1 and 1500 of 1000 is held at frame 100. The total is
// taken as at least 1, so the clamp has a valid range.
int ExpBar::fnFillFrame(double exp, double nextExp, int totalFrames) {
    const int last = std::max(1, totalFrames);
    const double e = static_cast<double>(plat::toInt64(exp));
    const double n = static_cast<double>(plat::toInt64(nextExp));
    // No next-level mark means a full bar; leaving here also avoids the division by zero.
    if (n == 0) return last;
    const std::int32_t frame = plat::toInt32(e / n * 100);
    return std::clamp<std::int32_t>(frame, 1, last);
}

void ExpBar::onExpChange(plat::Event&) {
    const auto& player = GameConfig::game_playerInfo;
    if (!player) return;
    const double level = static_cast<double>(plat::toInt32(player->level()));
    m_lv->fnSetValue(static_cast<std::int32_t>(level));
    m_lv->setPosition(fnLevelRight(level), kLevelY);

    const double exp = static_cast<double>(plat::toInt64(player->exp()));
    const double next = static_cast<double>(plat::toInt64(player->next_exp()));
    auto fill = m_mc->getChildByNameAs<plat::Clip>("exp");
    // Both figures read 0 in this case, while fnFillFrame shows the bar full.
    if (next == 0) {
        m_exp->fnSetValue2(0);
        m_expNext->fnSetValue2(0);
    } else {
        m_exp->fnSetValue2(exp);
        m_expNext->fnSetValue2(next);
    }
    if (fill) fill->gotoAndStop(fnFillFrame(exp, next, fill->totalFrames()));

    // Measured after the new values are set, because the digits decide the width and the separator
    // and next mark are placed from it.
    const double w = m_exp->width();
    m_exp->setX(0);
    m_mcSeparator->setX(w + 22);
    // After the separator, not under it: the glyph is wider than the gap before it.
    m_expNext->setX(m_mcSeparator->x() + m_mcSeparator->width());
    // Back to 0 before measuring, since the bounds in this bar's coordinates include the group's
    // own x. If the group then ends at 150, it moves to 530 and ends at 680.
    m_spExp->setX(0);
    m_spExp->setVisible(true);
    const plat::Rectangle b = m_spExp->getBounds(this);
    m_spExp->setX(kExpGroupRight - (b.x + b.width));
}

void ExpBar::onNicknameChange(plat::Event&) {
    const auto& player = GameConfig::game_playerInfo;
    auto name = m_mc->getChildByNameAs<plat::TextField>("txt_name");
    if (!player || !name) return;
    name->setText(player->nickname().value_or(""));
}
