/*
 * Bobs a clip up and down with two tweens that start each other: the end of the rise calls fnDown,
 * and the end of the fall calls fnTweenEffect again, until fnStop breaks the cycle.
 */
#include "ui/LevelUpArrow.h"

#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/tween/TweenService.h"

void LevelUpArrow::construct() {
    plat::Container::construct();
    m_mc = plat::platform().art->create("Poker_Arrow_Level_Up");
    addChild(m_mc);
    fnTweenEffect();
}

// The loop holds the arrow weakly: once its owner lets it go, the bob ends by itself.
void LevelUpArrow::fnTweenEffect() {
    auto tweens = plat::platform().tweens;
    if (!tweens) return;
    m_bStopped = false;
    // A call while the bob already runs would otherwise leave two chains of callbacks moving the
    // same clip.
    tweens->killTweensOf(m_mc);
    m_mc->setY(0);
    tweens->to(m_mc, 200, {{"y", -15.0}},
               plat::TweenOptions().ease("linear").onComplete(
                   plat::bind(this, &LevelUpArrow::fnDown).weak()));
}

void LevelUpArrow::fnDown() {
    auto tweens = plat::platform().tweens;
    // The flag ends the cycle even if a completion still arrives after fnStop.
    if (m_bStopped || !tweens) return;
    tweens->to(m_mc, 200, {{"y", 0.0}},
               plat::TweenOptions().ease("linear").onComplete(
                   plat::bind(this, &LevelUpArrow::fnTweenEffect).weak()));
}

void LevelUpArrow::fnStop() {
    m_bStopped = true;
    if (plat::hasPlatform()) {
        if (auto tweens = plat::platform().tweens) tweens->killTweensOf(m_mc);
    }
}
