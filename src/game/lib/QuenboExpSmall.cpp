/*
 * Draws an experience number and keeps it as a 32-bit integer, which later additions start from.
 */
#include "lib/QuenboExpSmall.h"

#include "lib/ZoConvertNumber.h"
#include "platform/core/Numbers.h"

void QuenboExpSmall::construct() {
    plat::Container::construct();
    m_container = plat::create<plat::Container>();
    addChild(m_container);
}

void QuenboExpSmall::fnSetValue(int32_t value) {
    m_nExp = value;
    draw(value, false);
}

// The drawn and the kept value can differ: 7.9 goes to draw as it is, while m_nExp becomes 7.
void QuenboExpSmall::fnSetValue2(double value) {
    m_nExp = plat::toInt32(value);
    draw(value, true);
}

// After fnSetValue2(7.9), adding 1 gives 8, as the fraction was not kept; 2147483647 plus 1
// becomes -2147483648.
void QuenboExpSmall::fnAddExpValue(int32_t v) {
    // Wraps like the runtime's 32-bit integers instead of overflowing.
    fnSetValue2(static_cast<double>(
        static_cast<int32_t>(static_cast<uint32_t>(m_nExp) + static_cast<uint32_t>(v))));
}

void QuenboExpSmall::draw(double value, bool leftAligned) {
    m_container->removeChildren();
    auto number = ZoConvertNumber::fnConvertValueToUI(value, GLYPH_CLASS, 0, false, false);
    if (leftAligned) number->setX(number->width());
    m_container->addChild(number);
}
