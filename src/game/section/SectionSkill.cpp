/*
 * Puts the shared skills view over a background for as long as the section lives. construct
 * prepares the view and listens for the refresh event; fnExit ends the view and the listening.
 */
#include "section/SectionSkill.h"

#include "GameConfig.h"
#include "Skill/SkillView.h"
#include "event/GameEvent.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "util/EventManager.h"

void SectionSkill::construct() {
    QXZSectionBase::construct();
    setName("skill");
    auto view = SkillView::fnGetInstance();
    // Initialised before it joins the display list, and kept in m_coView so that fnResize moves
    // this same view.
    view->init();
    m_mcBg = plat::platform().art->create("Poker_Skill_Bg");
    m_mcBg->setName("bg");
    addChild(m_mcBg);
    m_coView = view;
    addChild(m_coView);
    EventManager::instance().register_(GameEvent::GAME_SECTION_REFRESH,
                                       plat::listener(this, &SectionSkill::fnRefresh));
}

void SectionSkill::fnResize() {
    const double x = GameConfig::object_adjuct_position_x;
    m_mcBg->setX(360 + x);
    m_coView->setX(x);
}

// A new skills screen, filled from the player as it is now.
void SectionSkill::fnRefresh(plat::Event&) {
    // Nothing is updated in place: the section asks for a section change, and the rebuild is left
    // to whatever handles that event.
    GameEvent next(GameEvent::GAME_EVENT, GameEvent::GAME_NEXT_SECTION_EVENT);
    dispatchEvent(next);
}

void SectionSkill::fnExit() {
    SkillView::fnGetInstance()->destory();
    EventManager::instance().remove(GameEvent::GAME_SECTION_REFRESH,
                                    plat::listener(this, &SectionSkill::fnRefresh));
    removeChildren();
    QXZSectionBase::fnExit();
}
