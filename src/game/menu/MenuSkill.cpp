/*
 * Builds the skill box from its art's language child, which is added to the box before its text
 * fields are disabled.
 */
#include "menu/MenuSkill.h"

#include "base/ZoDisableTextField.h"
#include "lib/MultiLanguagleUISelect.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"

void MenuSkill::construct() {
    Container::construct();
    setName("skill");
    auto art = plat::platform().art->createAs<plat::Container>("Poker_Btn_Menu_Skill");
    m_mc = MultiLanguagleUISelect::fnMultiLanguageUi(art);
    if (!m_mc) return;
    addChild(m_mc);
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_mc);
}
