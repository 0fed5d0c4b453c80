/*
 * Builds the bank box from the language child of its art and passes a tap on to the shared
 * RefillView.
 */
#include "menu/MenuBank.h"

#include "Refill/RefillView.h"
#include "base/ZoDisableTextField.h"
#include "lib/MultiLanguagleUISelect.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MouseEvent.h"

void MenuBank::construct() {
    Container::construct();
    setName("bank");
    auto art = plat::platform().art->createAs<plat::Container>("Poker_Btn_Menu_Bank");
    m_mc = MultiLanguagleUISelect::fnMultiLanguageUi(art);
    if (m_mc) {
        addChild(m_mc);
        ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_mc);
        m_mc->addEventListener(plat::MouseEvent::CLICK, plat::listener(this, &MenuBank::onClick));
    }
    // The one view moves from the last menu's box to this one.
    addChild(RefillView::fnGetInstance());
}

void MenuBank::onClick(plat::Event&) {
    RefillView::fnGetInstance()->refill();
}
