#pragma once
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/core/Callback.h"

namespace plat {

using TimeoutId = std::uint64_t;  // 0 is never a live id

// The runtime's clock: the millisecond counter, one-shot delayed calls and the ticks of
// every Timer. Time moves only in advanceTo() (step 2 of a frame), so nothing here depends
// on wall time; the desktop feeds it real milliseconds, the headless backend virtual ones.
//
// Firing rule: advanceTo(T) runs every entry due at or before T in (due time, order set).
// While an entry runs the clock reads its due time, so a timer restarted from its own tick
// keeps its cadence; an entry set during the advance whose due time is still <= T runs in
// the same advance, after the one that set it. Nothing ever runs inside the call that set
// it, and delays below 1 ms count as 1 ms so that every advance ends.
class Scheduler {
  public:
    static constexpr std::int64_t kCounterModulus = std::int64_t{1} << 31;

    // counterOriginMs shifts the folded counter, so tests can start near its fold.
    explicit Scheduler(std::int64_t counterOriginMs = 0);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Milliseconds since the clock started, folded into 0..2^31-1.
    std::int32_t getTimer() const;
    // The same time, unfolded.
    std::int64_t nowMs() const { return now_; }

    // Moves the clock forward to nowMs (never back) and fires what is due.
    void advanceTo(std::int64_t nowMs);

    // Calls fn once, delayMs from now. The pending call holds fn's owner.
    TimeoutId setTimeout(Callback<> fn, std::int64_t delayMs);
    // Unknown or already fired ids are ignored.
    void clearTimeout(TimeoutId id);
    bool isPending(TimeoutId id) const { return index_.count(id) != 0; }
    std::size_t pendingCount() const { return index_.size(); }

    // Drops every pending entry without running it.
    void clear();

  private:
    using Key = std::pair<std::int64_t, std::uint64_t>;  // due time, order set
    struct Entry {
        TimeoutId id;
        Callback<> fn;
    };

    std::int64_t origin_;
    std::int64_t now_ = 0;
    std::uint64_t nextSeq_ = 1;
    bool advancing_ = false;
    std::map<Key, Entry> queue_;
    std::unordered_map<TimeoutId, Key> index_;
};

}  // namespace plat
