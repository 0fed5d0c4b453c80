/*
 * Draws the figures it is given onto a library clip: clock and coins go into named text fields,
 * the fill into the width of a named slice. The show methods look their parts up in m_mc at each
 * call, so construct() must have run first; a part the art lacks is skipped.
 */
#include "Refill/RefillBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/NumberText.h"
#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

namespace {

// Cuts off the fraction and pads: 7.9 gives "07", 12 gives "12". A negative number is passed on
// without padding.
std::string twoDigits(double part) {
    const std::int64_t n = plat::toInt64(part);
    if (n == 0) return "00";
    if (n > 0 && n < 10) return "0" + std::to_string(n);
    return std::to_string(n);
}

}  // namespace

void RefillBar::construct() {
    Container::construct();
    setName("refillBar");
    m_mc = plat::platform().art->createAs<plat::Clip>("Poker_Refill_Bar");
    m_mc->setName("art");
    addChild(m_mc);
}

void RefillBar::showClock(double hour, double minute, double second) {
    if (auto field = m_mc->getChildByNameAs<plat::TextField>("txt_time"))
        field->setText(twoDigits(hour) + ":" + twoDigits(minute) + ":" + twoDigits(second));
}

void RefillBar::showCoin(double current, double max) {
    // A bank holds no debt: a figure below 0 (or unreadable) shows as 0.
    current = std::max(0.0, current);
    // 0.0 has to be the first argument: std::max returns the first when the comparison fails,
    // which turns NaN into 0.
    max = std::max(0.0, max);
    if (auto field = m_mc->getChildByNameAs<plat::TextField>("txt_coin"))
        field->setText(plat::numberToString(current) + " / " + plat::numberToString(max));
    auto slice = m_mc->getChildByName("slice");
    if (!slice) return;
    // An empty or unreadable bank has no fill, and nothing is divided by its size.
    double width = 0;
    if (max > 0 && std::isfinite(current) && std::isfinite(max)) {
        // The slice grows in whole percents of 2 units: 50 of 120 is 41.67 %, cut to 41, so 82
        // wide. The clamp holds it at full width when current exceeds max.
        width = 2 * std::trunc(current / max * 100);
        width = std::clamp(width, 0.0, kSliceWidth);
    }
    slice->setWidth(width);
}
