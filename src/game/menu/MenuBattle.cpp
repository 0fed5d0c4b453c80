/*
 * Builds the battle box from the language child of its art; without that child the box stays empty
 * and button setup is skipped.
 */
#include "menu/MenuBattle.h"

#include "base/ZoDisableTextField.h"
#include "lib/MultiLanguagleUISelect.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"

void MenuBattle::construct() {
    Container::construct();
    setName("battle");
    auto art = plat::platform().art->createAs<plat::Container>("Poker_Btn_Menu_Battle");
    m_mc = MultiLanguagleUISelect::fnMultiLanguageUi(art);
    if (!m_mc) return;
    addChild(m_mc);
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_mc);
}
