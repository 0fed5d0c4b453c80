/*
 * Shows the diamond icon and a signed number without commas, rebuilt on each fnSetValue.
 */
#include "lib/ResultPanelDiamond.h"

#include <cmath>

#include "lib/ZoConvertNumber.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"

void ResultPanelDiamond::construct() {
    plat::Container::construct();
    m_icon = plat::platform().art->create(ICON);
    addChild(m_icon);
    m_container = plat::create<plat::Container>();
    addChild(m_container);
}

// 9999999 still gets 0.5 and -10000000 gets 0.4; NaN fails the test and gets 0.5.
double ResultPanelDiamond::fnScaleFor(double value) {
    return std::fabs(value) > 9999999 ? 0.4 : 0.5;
}

void ResultPanelDiamond::fnSetValue(double value) {
    m_container->removeChildren();
    auto number = ZoConvertNumber::fnConvertValueToUI(value, GLYPH_CLASS, 0, true, false);
    const double scale = fnScaleFor(value);
    number->setScaleX(scale);
    number->setScaleY(scale);
    // width() is read after the scale is set, so half of the scaled width is added to 200.
    number->setX(200 + number->width() / 2);
    m_container->addChild(number);
}
