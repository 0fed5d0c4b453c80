#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Callback.h"

namespace plat {

// The one place that decides what runs when. A frame, in this order:
//   1 input delivered to the stage;
//   2 the scheduler moves to the frame's time and fires what is due;
//   3 finished loads reported: the HTTP client, then every registered poller;
//   4 tweens step;
//   5 the per-frame event;
//   6 the draw hook (desktop only).
// Each step reads its service from plat::platform() and is skipped when the slot is empty.
// Once the application has exited no further step runs, in this frame or any later one.
class FrameLoop {
  public:
    using Poller = Callback<>;

    // Runs one frame at nowMs; false when the application has exited, before or during it.
    bool runFrame(std::int64_t nowMs);

    // Other loads (pictures, fonts) poll in step 3, in the order added; adding the same
    // poller again does nothing. A poller holds its owner until it is removed.
    void addPoller(const Poller& poller);
    void removePoller(const Poller& poller);
    std::size_t pollerCount() const { return pollers_.size(); }

    void setDrawHook(std::function<void()> draw) { draw_ = std::move(draw); }

    // Drops the pollers and the draw hook (a backend shutting down).
    void clear();

    std::uint64_t frameCount() const { return frames_; }

  private:
    static bool exited();

    std::vector<Poller> pollers_;
    std::function<void()> draw_;
    std::uint64_t frames_ = 0;
};

}  // namespace plat
