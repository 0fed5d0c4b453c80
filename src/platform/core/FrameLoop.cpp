#include "platform/core/FrameLoop.h"

#include <algorithm>

#include "platform/audio/SoundSystem.h"
#include "platform/core/Platform.h"
#include "platform/display/Stage.h"
#include "platform/net/Http.h"
#include "platform/services/Application.h"
#include "platform/text/FontRegistry.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenService.h"

namespace plat {

bool FrameLoop::exited() {
    const auto& app = platform().app;
    return app && app->exited();
}

bool FrameLoop::runFrame(std::int64_t nowMs) {
    if (exited()) return false;
    ++frames_;
    Platform& p = platform();

    if (auto stage = p.stage) stage->deliverInput();
    if (exited()) return false;

    if (auto scheduler = p.scheduler) scheduler->advanceTo(nowMs);
    if (exited()) return false;

    if (auto http = p.http) http->poll();
    // Music and font files load like any other file.
    if (auto sound = p.sound) sound->poll();
    if (auto fonts = p.fonts) fonts->poll();
    if (exited()) return false;
    // A poller added during this step polls from the next frame; one removed is skipped.
    const std::vector<Poller> pollers = pollers_;
    for (const auto& poll : pollers) {
        if (std::find(pollers_.begin(), pollers_.end(), poll) == pollers_.end()) continue;
        poll();
        if (exited()) return false;
    }

    if (auto tweens = p.tweens) tweens->step(nowMs);
    if (exited()) return false;

    if (auto stage = p.stage) stage->dispatchEnterFrame();
    if (exited()) return false;

    if (draw_) draw_();
    return true;
}

void FrameLoop::addPoller(const Poller& poller) {
    if (!poller) return;
    if (std::find(pollers_.begin(), pollers_.end(), poller) != pollers_.end()) return;
    pollers_.push_back(poller);
}

void FrameLoop::removePoller(const Poller& poller) {
    auto it = std::find(pollers_.begin(), pollers_.end(), poller);
    if (it == pollers_.end()) return;
    Poller dropped = std::move(*it);
    pollers_.erase(it);
}

void FrameLoop::clear() {
    std::vector<Poller> dropped;
    dropped.swap(pollers_);
    draw_ = nullptr;
}

}  // namespace plat
