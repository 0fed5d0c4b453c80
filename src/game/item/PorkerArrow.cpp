#include "item/PorkerArrow.h"

#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/tween/TweenService.h"

namespace {
constexpr std::int64_t kHalfBobMs = 500;
constexpr double kBobTop = -15;
}  // namespace

void PorkerArrow::construct() {
    plat::Container::construct();
    m_mcArrow = plat::platform().art->createAs<plat::Clip>("Poker_Arrow_Down");
    m_mcArrow->setName("arrow");
    addChild(m_mcArrow);
    fnBobUp();
}

// The bob holds the arrow weakly: a card dropped with its row ends the loop at the next
// turn instead of living on through its own tween.
void PorkerArrow::fnBobUp() {
    if (m_bDestroyed || !plat::hasPlatform() || !plat::platform().tweens) return;
    plat::platform().tweens->to(
        m_mcArrow, kHalfBobMs, {{"y", kBobTop}},
        plat::TweenOptions().onComplete(plat::bind(this, &PorkerArrow::fnBobDown).weak()));
}

void PorkerArrow::fnBobDown() {
    if (m_bDestroyed || !plat::hasPlatform() || !plat::platform().tweens) return;
    plat::platform().tweens->to(
        m_mcArrow, kHalfBobMs, {{"y", 0}},
        plat::TweenOptions().onComplete(plat::bind(this, &PorkerArrow::fnBobUp).weak()));
}

void PorkerArrow::fnDestory() {
    m_bDestroyed = true;
    if (plat::hasPlatform() && plat::platform().tweens)
        plat::platform().tweens->killTweensOf(m_mcArrow);
}
