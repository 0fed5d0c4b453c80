/*
 * Wraps the call button's art, keeps the child chosen for the display language in m_btn, and
 * applies the normal and disabled looks to that child.
 */
#include "item/BtnCall.h"

#include "base/ZoButtonState.h"
#include "base/ZoDisableTextField.h"
#include "lib/MultiLanguagleUISelect.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"

void BtnCall::construct() {
    plat::Container::construct();
    auto art = plat::platform().art->createAs<plat::Container>("Poker_Btn_Call");
    art->setName("btn");
    addChild(art);
    m_btn = MultiLanguagleUISelect::fnMultiLanguageUi(art);
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_btn);
}

void BtnCall::fnBtnNormalState() {
    // The chosen child is held as a plain display object; if it is not a clip it has no frames and
    // nothing happens.
    if (auto clip = std::dynamic_pointer_cast<plat::Clip>(m_btn)) clip->gotoAndStop(1);
}

void BtnCall::fnDisableBtn() {
    ZoButtonState().fnDisableAndDarkMcState(m_btn);
}
