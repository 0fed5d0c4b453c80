/*
 * Shows the table list on a background and clears the last match's GameConfig state before the
 * list is filled. A refresh message on the event bus makes the screen dispatch a next-section
 * event that names the lobby itself, so it is replaced rather than updated. The bus registration
 * lasts from construct to fnExit.
 */
#include "section/SectionLobby.h"

#include <string>

#include "Enum/EnumSection.h"
#include "GameConfig.h"
#include "event/GameEvent.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "ui/TableList.h"
#include "util/EventManager.h"

void SectionLobby::construct() {
    QXZSectionBase::construct();
    setName("lobby");
    m_mcBg = plat::platform().art->create("Poker_Lobby_Bg");
    m_mcBg->setName("bg");
    addChild(m_mcBg);
    m_coTableList = plat::create<TableList>();
    addChild(m_coTableList);

    EventManager::instance().register_(GameEvent::GAME_SECTION_REFRESH,
                                       plat::listener(this, &SectionLobby::fnRefresh));

    // A fresh duel starts from here: nothing of the last match is kept.
    GameConfig::game_1stBetInfo1.reset();
    GameConfig::game_table.reset();
    GameConfig::game_openBetInfo.reset();
    GameConfig::game_pickInfo.reset();
    GameConfig::game_1stBetInfo2.reset();
    GameConfig::game_buyingInfo.reset();
    GameConfig::game_2ndBetInfo.reset();

    // Comes last, so the list is set up with the old match data already gone.
    m_coTableList->fnInitTable();
}

void SectionLobby::fnResize() {
    const double x = GameConfig::object_adjuct_position_x;
    m_mcBg->setX(360 + x);
    m_coTableList->setX(x);
}

void SectionLobby::fnRefresh(plat::Event&) {
    GameEvent refresh(GameEvent::GAME_EVENT, GameEvent::GAME_NEXT_SECTION_EVENT);
    refresh.m_eventArgs = std::string(EnumSection::SECTION_LOBBY);
    dispatchEvent(refresh);
}

void SectionLobby::fnExit() {
    QXZSectionBase::fnExit();
    EventManager::instance().remove(GameEvent::GAME_SECTION_REFRESH,
                                    plat::listener(this, &SectionLobby::fnRefresh));
    // The pointer isn't checked, so construct must have run before the exit.
    m_coTableList->fnDestory();
    removeChildren();
}
