/*
 * Shows an icon beside a number that is rebuilt as glyph art whenever a value is set, in a
 * container emptied before the new number goes in.
 */
#include "ui/ResultPanelExp.h"

#include <cmath>

#include "lib/ZoConvertNumber.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"

void ResultPanelExp::construct() {
    plat::Container::construct();
    m_mc = plat::platform().art->create(ICON);
    m_mc->setY(-5);
    addChild(m_mc);
    m_container = plat::create<plat::Container>();
    addChild(m_container);
}

void ResultPanelExp::fnSetValue(double value) {
    m_container->removeChildren();
    auto number = ZoConvertNumber::fnConvertValueToUI(value, GLYPH_CLASS, 0, true, false);
    // The size depends on magnitude, not sign: 9999999 still gets 0.5, 10000000 gets 0.4.
    const double scale = std::fabs(value) > 9999999 ? 0.4 : 0.5;
    number->setScaleX(scale);
    number->setScaleY(scale);
    number->setX(200 + number->width() / 2);
    m_container->addChild(number);
}
