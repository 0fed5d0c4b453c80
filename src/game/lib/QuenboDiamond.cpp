/*
 * Draws a kept diamond amount as digit glyphs, replacing the whole number on every set; construct
 * must run before the first one.
 */
#include "lib/QuenboDiamond.h"

#include "lib/ZoConvertNumber.h"

void QuenboDiamond::construct() {
    plat::Container::construct();
    m_container = plat::create<plat::Container>();
    addChild(m_container);
}

void QuenboDiamond::fnSetValue(double value) {
    m_nDiamond = value;
    draw(false);
}

void QuenboDiamond::fnSetValue2(double value) {
    m_nDiamond = value;
    draw(true);
}

void QuenboDiamond::draw(bool leftAligned) {
    m_container->removeChildren();
    auto number = ZoConvertNumber::fnConvertValueToUI(m_nDiamond, GLYPH_CLASS, 0, false, true);
    // A number 60 wide moves to x = 60 and so covers 0 to 60.
    if (leftAligned) number->setX(number->width());
    m_container->addChild(number);
}
