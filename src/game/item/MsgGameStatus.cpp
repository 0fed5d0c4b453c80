/*
 * Turns a status name into banner movement and a timed signal. The setter looks the status up in a
 * table, applies frame, strip, text and hide, then starts the gap timer, whose end dispatches an
 * event on this object so that a listener can move on. Showing text slides the banner in, and its
 * arrival sets off the strip. Timeouts are tracked and tweens killed in fnDestory, which also runs
 * on leaving the stage; callbacks that arrive later are stopped by m_bDestroyed.
 */
#include "item/MsgGameStatus.h"

#include <algorithm>

#include "Enum/EnumStatus.h"
#include "event/PokerEvent.h"
#include "lib/MultiLanguagleUISelect.h"
#include "lib/TxtLangTransfer.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenService.h"

namespace {

// Banner and strip cross in opposite directions: the banner enters from the left and leaves to the
// right, the strip enters from the right and leaves to the left. Both rest at x 0.
constexpr double kStripStartX = 720;
constexpr double kBannerStartX = -720;
constexpr double kBannerEnterX = -800;
constexpr double kOutRightX = 720;
constexpr double kOutLeftX = -800;
constexpr std::int64_t kSlideMs = 150;
constexpr double kAniX = -217.5;
constexpr double kAniY = 520;
constexpr double kAniResultY = 600;

enum class Strip { Unchanged, Shown, Hidden };
// AtOnce slides out within the setter, Later after hideMs; with None the banner stays until some
// other status hides it.
enum class Hide { None, AtOnce, Later };

// One row of the banner table: what setting a status shows, its gap and its hide.
struct Step {
    const char* status;
    int frame;  // 0: unchanged
    Strip strip;
    std::string (*text)();  // null: no text step
    std::int64_t gapMs;
    Hide hide;
    std::int64_t hideMs;
};

// Differs from a null text: null skips the whole text step, while this blanks the strip's text and
// still slides the banner in and plays the animation. Win and lose rely on that.
std::string emptyText() {
    return "";
}

// Gap and hide are separate timers, both counted from the moment the status is set. For STATUS_BET
// the gap event comes after 2000 ms and the banner leaves after 3000, so the listener may go on
// while it is still showing. STATUS_PICK has no hide of its own; STATUS_PICK_FINISH takes its
// banner away.
const Step kSteps[] = {
    {EnumStatus::STATUS_BET, 1, Strip::Shown, &TxtLangTransfer::OPEN_BET, 2000, Hide::Later, 3000},
    {EnumStatus::STATUS_DEAL, 0, Strip::Unchanged, nullptr, 2000, Hide::None, 0},
    {EnumStatus::STATUS_DEAL_FINISH, 0, Strip::Unchanged, nullptr, 1000, Hide::AtOnce, 0},
    {EnumStatus::STATUS_PICK, 2, Strip::Shown, &TxtLangTransfer::PICK_TIME, 2000, Hide::None, 0},
    {EnumStatus::STATUS_PICK_FINISH, 0, Strip::Unchanged, nullptr, 1000, Hide::AtOnce, 0},
    {EnumStatus::STATUS_1STBET, 3, Strip::Shown, &TxtLangTransfer::FIRST_SECOND_BET_TIME, 2000,
     Hide::Later, 2000},
    {EnumStatus::STATUS_CALL_DEAL, 0, Strip::Unchanged, nullptr, 1000, Hide::None, 0},
    {EnumStatus::STATUS_CALL_DEAL2, 0, Strip::Unchanged, nullptr, 1000, Hide::None, 0},
    {EnumStatus::STATUS_BUYING, 4, Strip::Shown, &TxtLangTransfer::BUYING, 2000, Hide::Later, 3000},
    {EnumStatus::STATUS_2NDBET, 5, Strip::Shown, &TxtLangTransfer::FIRST_SECOND_BET_TIME, 2000,
     Hide::Later, 2000},
    {EnumStatus::STATUS_OPEN_CARD, 0, Strip::Unchanged, nullptr, 1000, Hide::AtOnce, 0},
    {EnumStatus::STATUS_PLAYER_WIN, 7, Strip::Hidden, &emptyText, 10, Hide::None, 0},
    {EnumStatus::STATUS_PLAYER_LOSE, 8, Strip::Hidden, &emptyText, 10, Hide::None, 0},
    {EnumStatus::STATUS_SHOW_RESULT_PANEL, 0, Strip::Unchanged, nullptr, 2000, Hide::None, 0},
};

// Compares the text of the names and returns null for a status without a row.
const Step* stepOf(const std::string& status) {
    for (const auto& step : kSteps) {
        if (status == step.status) return &step;
    }
    return nullptr;
}

// Null when the platform or its tween service is absent; callers then skip the movement.
plat::TweenService* tweens() {
    return plat::hasPlatform() ? plat::platform().tweens.get() : nullptr;
}

}  // namespace

void MsgGameStatus::construct() {
    plat::Container::construct();
    addEventListener(plat::Event::REMOVED_FROM_STAGE,
                     plat::listener(this, &MsgGameStatus::onRemovedFromStage));
    setName("msgGameStatus");
    auto& art = *plat::platform().art;
    m_mcStrip = art.createAs<plat::Clip>("Poker_Msg_Game_Status2");
    m_mcStrip->setName("strip");
    m_mcStrip->setX(kStripStartX);
    m_txtStrip = m_mcStrip->getChildByNameAs<plat::TextField>("txt");
    addChild(m_mcStrip);
    m_mcBannerArt = art.createAs<plat::Clip>("Poker_Msg_Game_Status");
    m_mcBannerArt->setName("banner");
    addChild(m_mcBannerArt);
    // The language variant, if there is one, becomes the clip that slides and changes frames,
    // while the art around it stays the added child.
    m_mcBanner = std::dynamic_pointer_cast<plat::Clip>(
        MultiLanguagleUISelect::fnMultiLanguageUi(m_mcBannerArt));
    // Without its language variant the banner slides as a whole.
    if (!m_mcBanner) m_mcBanner = m_mcBannerArt;
    m_mcBanner->setX(kBannerStartX);
    m_mcAni = art.createAs<plat::Clip>("Poker_Msg_Ani");
    m_mcAni->setName("ani");
    m_mcAni->setPosition(kAniX, kAniY);
    m_mcAni->setVisible(false);
    addChild(m_mcAni);
}

void MsgGameStatus::m_strGameStatus(const std::string& status) {
    m_strGameStatus_ = status;
    const Step* step = stepOf(status);
    // A status without a row is still remembered, but it changes nothing on screen and starts no
    // gap, so no gap event follows from it.
    if (!step) return;
    if (step->frame > 0) m_mcBanner->gotoAndStop(step->frame);
    if (step->strip != Strip::Unchanged) m_mcStrip->setVisible(step->strip == Strip::Shown);
    // Frames 7 and 8 belong to win and lose; they place the animation at y 600 instead of 520.
    if (step->frame >= 7) m_mcAni->setY(kAniResultY);
    if (step->text) fnShowText(step->text());
    switch (step->hide) {
        case Hide::AtOnce:
            fnHide();
            break;
        case Hide::Later:
            fnHideLater(step->hideMs);
            break;
        case Hide::None:
            break;
    }
    fnStartGap(step->gapMs);
}

void MsgGameStatus::fnShowText(const std::string& text) {
    if (m_txtStrip) m_txtStrip->setText(text);
    // Each show starts again from the left edge, even if the banner is already in place. The
    // strip's text is set before its own slide begins.
    m_mcBanner->setX(kBannerEnterX);
    if (auto* t = tweens()) {
        t->to(m_mcBanner, kSlideMs, {{"x", 0}},
              plat::TweenOptions()
                  .ease("easeOutExpo")
                  .onComplete(plat::bind(this, &MsgGameStatus::fnBannerArrived)));
    }
    m_mcAni->setVisible(true);
    m_mcAni->gotoAndPlay(2);
}

void MsgGameStatus::fnBannerArrived() {
    // This runs as a tween callback, so the object may have been torn down since the slide began.
    if (m_bDestroyed) return;
    m_mcStrip->setX(kStripStartX);
    m_mcStrip->gotoAndPlay(2);
    if (auto* t = tweens()) {
        // Starts when the banner's 150 ms are over, so the full entrance takes about 300 ms.
        t->to(m_mcStrip, kSlideMs, {{"x", 0}}, plat::TweenOptions().ease("easeOutExpo"));
    }
}

// Reached both directly from the setter and from a timeout, which is why it checks the flag
// itself.
void MsgGameStatus::fnHide() {
    if (m_bDestroyed) return;
    if (auto* t = tweens()) {
        t->to(m_mcBanner, kSlideMs, {{"x", kOutRightX}}, plat::TweenOptions().ease("easeOutExpo"));
        t->to(m_mcStrip, kSlideMs, {{"x", kOutLeftX}}, plat::TweenOptions().ease("easeOutExpo"));
    }
}

void MsgGameStatus::fnHideLater(std::int64_t ms) {
    fnTrack(plat::platform().scheduler->setTimeout(plat::bind(this, &MsgGameStatus::fnHide), ms));
}

// A new status never stops an earlier gap, and a pause of the app stops none of them.
void MsgGameStatus::fnStartGap(std::int64_t ms) {
    fnTrack(plat::platform().scheduler->setTimeout(plat::bind(this, &MsgGameStatus::fnGapEnd), ms));
}

void MsgGameStatus::fnGapEnd() {
    if (m_bDestroyed) return;
    PokerEvent gap(PokerEvent::POKER_EVENT, PokerEvent::POKER_STATUS_GAP_TIME_EVENT);
    dispatchEvent(gap);
}

// Ids of timeouts no longer pending are dropped before the new one is added; otherwise the list
// would grow with each status for as long as the object lives.
void MsgGameStatus::fnTrack(plat::TimeoutId id) {
    auto& scheduler = *plat::platform().scheduler;
    std::erase_if(m_arPending, [&](plat::TimeoutId p) { return !scheduler.isPending(p); });
    m_arPending.push_back(id);
}

// May run twice, once from the owner and once on leaving the stage; the second pass finds no
// timeouts to clear. The flag is set before the platform check, so callbacks are stopped even when
// there is no platform left to cancel them.
void MsgGameStatus::fnDestory() {
    m_bDestroyed = true;
    if (!plat::hasPlatform()) return;
    if (auto scheduler = plat::platform().scheduler) {
        for (auto id : m_arPending) scheduler->clearTimeout(id);
    }
    m_arPending.clear();
    if (auto* t = tweens()) {
        t->killTweensOf(m_mcBanner);
        t->killTweensOf(m_mcStrip);
    }
}

void MsgGameStatus::onRemovedFromStage(plat::Event& e) {
    // Only the removal of this object counts; an event whose target is one of its children must
    // not end the timers.
    if (e.target() == this) fnDestory();
}
