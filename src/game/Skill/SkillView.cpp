/*
 * Shows the skills as a scrolled list of rows and tells the controller over the bus when the list
 * opens and closes. The rows are made once, in construct(), and stay with the view; the scroller
 * and the content container are made by init() and dropped by destory(), and isOpen() goes by the
 * scroller alone. A successful raise keeps the scroll position, so that the next init() returns to
 * the same place.
 */
#include "Skill/SkillView.h"

#include <algorithm>

#include "Enum/EnumMsg.h"
#include "GameConfig.h"
#include "Skill/SkillController.h"
#include "Skill/skillItem/SkillItem_01.h"
#include "Skill/skillItem/SkillItem_02.h"
#include "Skill/skillItem/SkillItem_03.h"
#include "Skill/skillItem/SkillItem_04.h"
#include "Skill/skillItem/SkillItem_05.h"
#include "Skill/skillItem/SkillItem_06.h"
#include "Skill/skillItem/SkillItem_07.h"
#include "event/GameEvent.h"
#include "event/GameMessageEvent.h"
#include "handler/QXZSoundHandler.h"
#include "model/PlayerInfo.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/display/TouchScroller.h"
#include "util/EventManager.h"

namespace {

// Made on first use, this slot keeps the view alive between openings until fnResetForTest()
// empties it.
std::shared_ptr<SkillView>& slot() {
    static std::shared_ptr<SkillView> view;
    return view;
}

void triggerBus(const char* name) {
    plat::Event e(name);
    EventManager::instance().trigger(e);
}

}  // namespace

std::shared_ptr<SkillView> SkillView::fnGetInstance() {
    if (!slot()) slot() = plat::create<SkillView>(Token{});
    return slot();
}

void SkillView::fnResetForTest() {
    slot().reset();
}

void SkillView::construct() {
    Container::construct();
    setName("skillView");
    // A row's place here is its index into the player's skill lists in init(), so the order
    // matters.
    m_arRows = {plat::create<SkillItem_01>(), plat::create<SkillItem_02>(),
                plat::create<SkillItem_03>(), plat::create<SkillItem_04>(),
                plat::create<SkillItem_05>(), plat::create<SkillItem_06>(),
                plat::create<SkillItem_07>()};
}

void SkillView::init() {
    m_spContent = plat::create<plat::Container>();
    m_spContent->setName("content");
    m_coScroll = plat::create<plat::TouchScroller>(720, kViewportHeight);
    m_coScroll->setName("scroll");
    m_coScroll->setY(kViewportTop);
    addChild(m_coScroll);

    const auto& player = GameConfig::game_playerInfo;
    // Without a player this is 0 and all rows are hidden, which also keeps the loop from reading a
    // null player. Lists of 7 and 5 entries fill at most 5 rows.
    const std::size_t have =
        player ? std::min(player->skills().size(), player->skills_next().size()) : 0;
    for (std::size_t i = 0; i < m_arRows.size(); ++i) {
        const auto& row = m_arRows[i];
        // A row's origin is its top centre, so x is half the scroller's width of 720; row 2 starts
        // at y 400.
        row->setPosition(360, static_cast<double>(i) * kRowHeight);
        m_spContent->addChild(row);
        // A player record with fewer skills shows only the rows it has data for.
        const bool filled = i < have && player->skills()[i] && player->skills_next()[i];
        row->setVisible(filled);
        if (!filled) continue;
        const auto& now = *player->skills()[i];
        const auto& next = *player->skills_next()[i];
        row->fnSetData(now.level, now.value, next.value, next.coin, next.diamond);
    }
    m_coScroll->content()->addChild(m_spContent);
    m_coScroll->scrollTo(m_nKeptScroll);
    // The kept position serves one opening; without a new raise the next one starts at 0.
    m_nKeptScroll = 0;
    // Sent last, when the rows are filled and isOpen() is already true.
    triggerBus(SkillController::EVENT_SKILL_INIT);
}

void SkillView::destory() {
    // Detaches the rows from the old content so that the next init() can place them in a new one;
    // m_arRows still owns them.
    if (m_spContent) m_spContent->removeChildren();
    removeChildren();
    m_spContent.reset();
    m_coScroll.reset();
    triggerBus(SkillController::EVENT_SKILL_DESTORY);
}

void SkillView::netError(const std::string&) {}

void SkillView::serverError(const std::string&) {}

void SkillView::showLoading() {
    plat::trace("skill: asking the server for a raise");
}

void SkillView::hideLoading() {}

void SkillView::showIndexError() {
    plat::trace("skill: no such skill");
}

void SkillView::showCoinNotEnought() {
    plat::trace("skill: coins too few");
}

void SkillView::showDiamondNotEnought() {
    plat::trace("skill: diamonds too few");
}

void SkillView::showArrivedTopLevel() {
    plat::trace("skill: already at the top level");
}

void SkillView::showRaiseSuccess(const SkillRaise&) {
    const auto& sound = QXZSoundHandler::fnGetInstance();
    sound->fnEmbeddedSoundResult();
    // The position has to be read before the refresh event below: a listener that closes the list
    // through destory() would drop the scroller and the position with it.
    sound->fnEmbeddedSound261();
    // Only a list still shown has a place to come back to.
    if (m_coScroll) m_nKeptScroll = m_coScroll->scrollPosition();
    GameMessageEvent message(GameMessageEvent::MESSAGE_EVENT);
    message.m_strType = EnumMsg::MSG_TYPE_OK;
    message.m_strMsg = "\n\n技能升級成功！";
    EventManager::instance().trigger(message);
    triggerBus(GameEvent::GAME_SECTION_REFRESH);
}
