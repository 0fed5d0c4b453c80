/*
 * Keeps one piece of level art and replaces the digits beside it at each new level.
 */
#include "Skill/skillItem/LV.h"

#include "lib/QuenboExpSmall.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"

void LV::construct() {
    Container::construct();
    setName("lv");
    m_mc = plat::platform().art->create("Poker_LV");
    m_mc->setName("art");
    addChild(m_mc);
}

void LV::fnSetLV(std::int32_t level) {
    if (m_coLevel) removeChild(m_coLevel);
    m_coLevel = plat::create<QuenboExpSmall>();
    m_coLevel->setName("level");
    m_coLevel->fnSetValue2(level);
    // Leaves a gap of 4: art at x 0 and 60 wide puts the digits at 64.
    m_coLevel->setPosition(m_mc->x() + m_mc->width() + 4, 0);
    addChild(m_coLevel);
}
