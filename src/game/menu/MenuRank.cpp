/*
 * Builds the rank box and adds no click listener; m_mc stays null when the art yields no language
 * child.
 */
#include "menu/MenuRank.h"

#include "base/ZoDisableTextField.h"
#include "lib/MultiLanguagleUISelect.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"

void MenuRank::construct() {
    Container::construct();
    setName("rank");
    auto art = plat::platform().art->createAs<plat::Container>("Poker_Btn_Menu_Rank");
    m_mc = MultiLanguagleUISelect::fnMultiLanguageUi(art);
    if (!m_mc) return;
    addChild(m_mc);
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_mc);
}
