/*
 * Shows or hides a shield and a coin together by switching the visibility of their container,
 * driven by two events on the global bus. It starts hidden. The coin moves by two tweens that
 * start each other when they end, apart from the visibility, so showing the overlay has no
 * animation to start.
 */
#include "item/Loading.h"

#include "event/GameEvent.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Rect.h"
#include "platform/tween/TweenService.h"
#include "util/EventManager.h"

namespace {
constexpr double kCoinRestY = 600;
constexpr double kCoinTopY = 550;
// One way, up or down; a full bob takes 1000 ms.
constexpr std::int64_t kHalfBobMs = 500;
}  // namespace

void Loading::construct() {
    Container::construct();
    // Takes every tap within the design column while the overlay shows.
    m_spShield = std::make_shared<plat::Rect>(720, 1280, 0x000000, 0);
    m_spShield->setName("shield");
    addChild(m_spShield);
    m_mcLoading = plat::platform().art->create("Poker_Loading");
    m_mcLoading->setName("coin");
    // Centred in the 720 wide column, at the lower end of the bob, because the first move goes up.
    m_mcLoading->setPosition(360, kCoinRestY);
    addChild(m_mcLoading);
    setVisible(false);

    auto& bus = EventManager::instance();
    bus.register_(GameEvent::GAME_LOADING_DISPLAY_EVENT, plat::listener(this, &Loading::fnDisplay));
    bus.register_(GameEvent::GAME_LOADING_HIDE_EVENT, plat::listener(this, &Loading::fnHide));

    // Called once: each further call would start a second chain of tweens on the same coin.
    fnBobUp();
}

void Loading::fnDisplay(plat::Event&) {
    setVisible(true);
}

void Loading::fnHide(plat::Event&) {
    setVisible(false);
}

void Loading::fnBobUp() {
    auto tweens = plat::platform().tweens;
    // Without a tween service the chain stops here and the coin stays where it is; the overlay
    // still works.
    if (!tweens) return;
    tweens->to(m_mcLoading, kHalfBobMs, {{"y", kCoinTopY}},
               plat::TweenOptions()
                   .ease("easeOutQuart")
                   .onComplete(plat::bind(this, &Loading::fnBobDown)));
}

// Goes back from 550 to 600. Easing in here mirrors the easing out on the way up, so the coin is
// slowest at the top and fastest at the bottom.
void Loading::fnBobDown() {
    auto tweens = plat::platform().tweens;
    if (!tweens) return;
    tweens->to(
        m_mcLoading, kHalfBobMs, {{"y", kCoinRestY}},
        plat::TweenOptions().ease("easeInQuart").onComplete(plat::bind(this, &Loading::fnBobUp)));
}
