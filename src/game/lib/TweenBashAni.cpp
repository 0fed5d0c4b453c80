/*
 * Runs a list of items through one tween each. fnSetInit cancels the old run, stores the path and
 * starts the first item; startItem and onArrived then follow each other until m_index reaches the
 * item count. Each cancel raises m_run, and an arrival that carries an older number is dropped.
 */
#include "lib/TweenBashAni.h"

#include <cmath>

#include "platform/core/Platform.h"
#include "platform/tween/TweenService.h"

void TweenBashAni::construct() {
    plat::Container::construct();
    m_container = plat::create<plat::Container>();
    addChild(m_container);
}

void TweenBashAni::fnSetInit(std::vector<plat::DisplayObjectPtr> items, double startX,
                             double startY, double endX, double endY, double scaleX, double scaleY,
                             double alpha, double seconds, const std::string& easing, ItemFn onItem,
                             DoneFn onDone) {
    // Has to come before the assignments, since it empties m_items and both call-backs.
    cancel();
    m_index = 0;
    m_items = std::move(items);
    m_startX = startX;
    m_startY = startY;
    m_endX = endX;
    m_endY = endY;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_alpha = alpha;
    m_seconds = seconds;
    m_easing = easing;
    m_onItem = std::move(onItem);
    m_onDone = std::move(onDone);
    // An empty list calls neither onItem nor onDone.
    if (m_items.empty()) return;  // callers always pass one item or more
    startItem();
}

void TweenBashAni::cancel() {
    ++m_run;
    if (m_tween) m_tween->kill();
    m_tween.reset();
    m_container->removeChildren();
    release();
}

// A call-back bound to an owner that keeps this sequencer would otherwise hold that owner
// for ever once the run is over.
void TweenBashAni::release() {
    m_onItem = {};
    m_onDone = {};
    m_items.clear();
}

void TweenBashAni::startItem() {
    const auto& item = m_items[static_cast<std::size_t>(m_index)];
    // Only the position is reset; scale and alpha start from what the item already has.
    item->setPosition(m_startX, m_startY);
    m_container->addChild(item);
    const std::uint64_t run = m_run;
    // The running tween holds this sequencer until the item arrives.
    auto self = this->self<TweenBashAni>();
    auto arrived = plat::Callback<>::fn([self, run] { self->onArrived(run); });
    m_tween =
        plat::platform().tweens->to(item, static_cast<std::int64_t>(std::llround(m_seconds * 1000)),
                                    {{"x", m_endX},
                                     {"y", m_endY},
                                     {"scaleX", m_scaleX},
                                     {"scaleY", m_scaleY},
                                     {"alpha", m_alpha}},
                                    m_easing, 0, arrived);
}

void TweenBashAni::onArrived(std::uint64_t run) {
    if (run != m_run) return;
    m_tween.reset();
    // Raised before the report, so three items report (3, 1), (3, 2) and (3, 3).
    ++m_index;
    m_container->removeChildren();
    const auto total = static_cast<int32_t>(m_items.size());
    if (m_onItem) m_onItem(total, m_index);
    if (run != m_run) return;  // the call-back started a new run
    if (m_index < total) {
        startItem();
        return;
    }
    // Copied first because release clears m_onDone. Releasing before the call lets done start a
    // new run without having it wiped afterwards.
    auto done = m_onDone;
    release();
    if (done) done();
}
