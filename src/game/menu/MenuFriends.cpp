/*
 * Builds the friends box; the art is held only by a local, and what the box keeps is its language
 * child, if there is one.
 */
#include "menu/MenuFriends.h"

#include "base/ZoDisableTextField.h"
#include "lib/MultiLanguagleUISelect.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"

void MenuFriends::construct() {
    Container::construct();
    setName("friends");
    auto art = plat::platform().art->createAs<plat::Container>("Poker_Btn_Menu_Friends");
    m_mc = MultiLanguagleUISelect::fnMultiLanguageUi(art);
    if (!m_mc) return;
    addChild(m_mc);
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_mc);
}
