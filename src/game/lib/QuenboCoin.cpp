/*
 * Draws a kept coin amount as digit glyphs; each change stores the value first and then rebuilds
 * the number through draw, which needs the container made by construct.
 */
#include "lib/QuenboCoin.h"

#include "lib/ZoConvertNumber.h"

void QuenboCoin::construct() {
    plat::Container::construct();
    m_container = plat::create<plat::Container>();
    addChild(m_container);
}

void QuenboCoin::fnSetValue(double value) {
    m_nCoinValue = value;
    draw(false);
}

void QuenboCoin::fnSetValue2(double value) {
    m_nCoinValue = value;
    draw(true);
}

void QuenboCoin::draw(bool leftAligned) {
    m_container->removeChildren();
    auto number = ZoConvertNumber::fnConvertValueToUI(m_nCoinValue, GLYPH_CLASS, 0, false, true);
    if (leftAligned) number->setX(number->width());
    m_container->addChild(number);
}

// Goes through fnSetValue, so a number last drawn by fnSetValue2 becomes right-aligned.
void QuenboCoin::fnAddCoinValue(double v) {
    fnSetValue(m_nCoinValue + v);
}

void QuenboCoin::fnMinusCoinValue(double v) {
    fnSetValue(m_nCoinValue - v);
}
