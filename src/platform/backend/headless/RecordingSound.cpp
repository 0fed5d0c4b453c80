/*
 * Stands in for playback by keeping a channel for each accepted play and a shared entry for each
 * music load. Loads finish through completeLoad() or failLoad(), which poll() can drive, and
 * channels change only when they are told to. Load and end handlers run directly inside these
 * calls, so the state is updated and the handler moved out before it runs.
 */
#include "platform/backend/headless/RecordingSound.h"

#include <algorithm>

namespace plat {

// Shares the entry with the list, so abandoning a load that was already reported just marks an
// entry nobody searches any more.
class RecordingSound::Load : public SoundLoad {
  public:
    explicit Load(std::shared_ptr<PendingLoad> p) : p_(std::move(p)) {}
    void abandon() override {
        p_->abandoned = true;
        p_->handlers = {};  // let go of what the handlers hold
    }

  private:
    std::shared_ptr<PendingLoad> p_;
};

void RecordingSound::Channel::stop() {
    // A channel that has ended ignores a later stop, so stopped_ and ended_ are never both true.
    if (!playing_) return;
    playing_ = false;
    stopped_ = true;
    // Dropped without being called: a stopped channel gives no end notice.
    onEnd_ = nullptr;
}

std::shared_ptr<Sound> RecordingSound::effect(const std::string& id) {
    return std::make_shared<RecordedSound>(id);
}

std::shared_ptr<SoundLoad> RecordingSound::loadMusic(const std::string& path,
                                                     SoundLoadHandlers handlers) {
    // Abandoned entries stay in the list until the next load starts; the searches skip them by
    // their flag until then.
    std::erase_if(loads_, [](const auto& l) { return l->abandoned; });
    auto p = std::make_shared<PendingLoad>();
    p->path = path;
    p->handlers = std::move(handlers);
    loads_.push_back(p);
    ++loadsStarted_;
    return std::make_shared<Load>(p);
}

std::shared_ptr<SoundChannel> RecordingSound::play(const std::shared_ptr<Sound>& sound,
                                                   double startMs, double volume,
                                                   std::function<void()> onEnd) {
    if (!sound) return nullptr;
    auto c = std::make_shared<Channel>(sound, startMs, volume, std::move(onEnd));
    plays_.push_back(c);
    return c;
}

void RecordingSound::poll() {
    if (!completeOnPoll_) return;
    // Loads started by a completion wait for the next poll.
    const auto batch = loads_;
    for (const auto& p : batch) {
        // The flags are read again at each step, since a handler run earlier in the batch may have
        // abandoned or finished this entry. Completion goes by path, so two loads of one path are
        // finished oldest first.
        if (!p->abandoned && !p->done) completeLoad(p->path);
    }
}

std::shared_ptr<RecordingSound::Channel> RecordingSound::lastPlay() const {
    return plays_.empty() ? nullptr : plays_.back();
}

std::vector<std::shared_ptr<RecordingSound::Channel>> RecordingSound::playing() const {
    std::vector<std::shared_ptr<Channel>> out;
    for (const auto& c : plays_) {
        if (c->playing()) out.push_back(c);
    }
    return out;
}

std::vector<std::string> RecordingSound::pendingLoads() const {
    std::vector<std::string> out;
    for (const auto& p : loads_) {
        if (!p->abandoned && !p->done) out.push_back(p->path);
    }
    return out;
}

std::shared_ptr<RecordingSound::PendingLoad> RecordingSound::oldestPending(
    const std::string& path) const {
    for (const auto& p : loads_) {
        if (!p->abandoned && !p->done && p->path == path) return p;
    }
    return nullptr;
}

bool RecordingSound::completeLoad(const std::string& path) {
    auto p = oldestPending(path);
    if (!p) return false;
    p->done = true;
    auto handlers = std::move(p->handlers);
    // Off the list before the handler runs, so the handler can start the same path again without
    // meeting this entry.
    std::erase(loads_, p);
    if (handlers.onComplete) handlers.onComplete(std::make_shared<RecordedSound>(path));
    return true;
}

bool RecordingSound::failLoad(const std::string& path, const std::string& reason) {
    auto p = oldestPending(path);
    if (!p) return false;
    p->done = true;
    auto handlers = std::move(p->handlers);
    std::erase(loads_, p);
    if (handlers.onIOError) handlers.onIOError(reason);
    return true;
}

void RecordingSound::advance(double ms) {
    for (const auto& c : plays_) {
        // There is no upper limit, as a recorded sound has no length: position 500 advanced by 250
        // becomes 750, and only end() finishes the channel.
        if (c->playing_) c->position_ += ms;
    }
}

void RecordingSound::end(const std::shared_ptr<Channel>& channel) {
    if (!channel || !channel->playing_) return;
    // Set before the handler runs, so a stop() or end() made from inside it returns at once.
    channel->playing_ = false;
    channel->ended_ = true;
    auto onEnd = std::move(channel->onEnd_);
    channel->onEnd_ = nullptr;
    if (onEnd) onEnd();
}

}  // namespace plat
