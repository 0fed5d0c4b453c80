/*
 * Keeps one-shot callbacks in a map sorted by due time and then by order set, with an index from
 * id to map key so that an entry can be cancelled by id. The two containers gain and lose entries
 * together. Callbacks are moved out of the queue before they run or are destroyed, because either
 * may call back into the scheduler.
 */
#include "platform/time/Scheduler.h"

#include <algorithm>
#include <vector>

#include "platform/core/Trace.h"

namespace plat {

Scheduler::Scheduler(std::int64_t counterOriginMs) : origin_(counterOriginMs) {}

Scheduler::~Scheduler() {
    clear();
}

std::int32_t Scheduler::getTimer() const {
    // Both terms are reduced before the addition so that it cannot overflow. Origin 2147483647 and
    // now 1 fold to 0; a negative origin can leave a negative remainder, which the next line lifts
    // into range.
    std::int64_t v = (origin_ % kCounterModulus + now_ % kCounterModulus) % kCounterModulus;
    if (v < 0) v += kCounterModulus;
    return static_cast<std::int32_t>(v);
}

void Scheduler::advanceTo(std::int64_t nowMs) {
    if (advancing_) {
        trace("Scheduler: advanceTo called from a timer callback; ignored");
        return;
    }
    const std::int64_t target = std::max(nowMs, now_);
    advancing_ = true;
    // Clears the flag even when a callback throws; otherwise later advances would be ignored.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{advancing_};
    while (!queue_.empty()) {
        // Looked up again on each round, since the last callback may have added or removed
        // entries.
        auto it = queue_.begin();
        if (it->first.first > target) break;
        now_ = std::max(now_, it->first.first);
        Callback<> fn = std::move(it->second.fn);
        // The entry leaves both containers before fn runs, so its id is no longer pending inside
        // its own callback.
        index_.erase(it->second.id);
        queue_.erase(it);
        fn();
    }
    now_ = target;
}

TimeoutId Scheduler::setTimeout(Callback<> fn, std::int64_t delayMs) {
    // At time 100 a delay of 0 is due at 101.
    const std::int64_t due = now_ + std::max<std::int64_t>(delayMs, 1);
    const std::uint64_t seq = nextSeq_++;
    const TimeoutId id = seq;
    Key key{due, seq};
    queue_.emplace(key, Entry{id, std::move(fn)});
    index_.emplace(id, key);
    return id;
}

void Scheduler::clearTimeout(TimeoutId id) {
    auto it = index_.find(id);
    if (it == index_.end()) return;
    auto q = queue_.find(it->second);
    index_.erase(it);
    if (q == queue_.end()) return;
    // Release the owner after the bookkeeping: its destructor may call back in.
    Callback<> dropped = std::move(q->second.fn);
    queue_.erase(q);
}

void Scheduler::clear() {
    // Owners released here may clear their own entries; leave a consistent empty state first.
    std::vector<Callback<>> dropped;
    dropped.reserve(queue_.size());
    for (auto& [key, entry] : queue_) dropped.push_back(std::move(entry.fn));
    queue_.clear();
    index_.clear();
}

}  // namespace plat
