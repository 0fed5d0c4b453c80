/*
 * Lays out the coin icon and a number whose scale depends on its size; fnSetValue replaces the
 * number and leaves the icon alone.
 */
#include "lib/ResultPanelCoin.h"

#include <cmath>

#include "lib/ZoConvertNumber.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"

void ResultPanelCoin::construct() {
    plat::Container::construct();
    m_mc = plat::platform().art->create(ICON);
    m_mc->setY(-5);
    addChild(m_mc);
    m_container = plat::create<plat::Container>();
    addChild(m_container);
}

double ResultPanelCoin::fnScaleFor(double value) {
    const double a = std::fabs(value);
    // Negated so that NaN also gets 0.5; exactly 100000 goes on and gets 0.45.
    if (!(a >= 100000)) return 0.5;
    if (a < 1000000) return 0.45;
    if (a < 10000000) return 0.4;
    return 0.35;
}

void ResultPanelCoin::fnSetValue(double value, bool withSign, bool withCommas) {
    m_container->removeChildren();
    auto number = ZoConvertNumber::fnConvertValueToUI(value, GLYPH_CLASS, 0, withSign, withCommas);
    const double scale = fnScaleFor(value);
    number->setScaleX(scale);
    number->setScaleY(scale);
    // Read after scaling: a width of 80 gives x = 240, and the right-aligned number covers 160 to
    // 240.
    number->setX(200 + number->width() / 2);
    m_container->addChild(number);
}
