/*
 * Keeps every accepted picture load as a shared entry that waits until complete(), fail() or the
 * complete-on-poll setting marks it done and queues a notice. Handlers run only inside poll(),
 * which takes the queued notices as one batch. The list and the notices own an entry, while the
 * handle given to the caller only watches it.
 */
#include "platform/backend/headless/RecordingPictureLoader.h"

#include <algorithm>

#include "platform/services/UrlOpener.h"

namespace plat {

class RecordingPictureLoader::Load : public PictureLoad {
  public:
    explicit Load(std::weak_ptr<Pending> p) : pending_(std::move(p)) {}
    void abandon() override {
        // After the entry has been reported and dropped, the lock fails and abandoning does
        // nothing.
        if (auto p = pending_.lock()) p->abandoned = true;
    }

  private:
    std::weak_ptr<Pending> pending_;
};

std::shared_ptr<PictureLoad> RecordingPictureLoader::load(const std::string& url,
                                                          PictureLoadHandlers handlers,
                                                          std::string& refusal) {
    requested_.push_back(url);
    // The same addresses as the real loader: http and https only.
    if (!UrlOpener::isAllowed(url) || url.rfind("market:", 0) == 0) {
        // Written only on this path; an accepted load leaves the caller's string as it was.
        refusal = "unsupported address";
        return nullptr;
    }
    auto p = std::make_shared<Pending>();
    p->url = url;
    p->handlers = std::move(handlers);
    loads_.push_back(p);
    return std::make_shared<Load>(p);
}

std::shared_ptr<RecordingPictureLoader::Pending> RecordingPictureLoader::oldest(
    const std::string& url) const {
    // Front to back, so two waiting loads of one address are answered in the order they were
    // asked.
    for (const auto& p : loads_) {
        if (p->url == url && !p->done && !p->abandoned) return p;
    }
    return nullptr;
}

std::vector<std::string> RecordingPictureLoader::pending() const {
    std::vector<std::string> out;
    for (const auto& p : loads_) {
        if (!p->done && !p->abandoned) out.push_back(p->url);
    }
    return out;
}

bool RecordingPictureLoader::complete(const std::string& url, int width, int height) {
    auto p = oldest(url);
    if (!p) return false;
    // Marked at once, not at the poll, so a second complete() or fail() for the same address takes
    // the next waiting load.
    p->done = true;
    notices_.push_back({p, true, width, height, {}});
    return true;
}

bool RecordingPictureLoader::fail(const std::string& url, const std::string& reason) {
    auto p = oldest(url);
    if (!p) return false;
    p->done = true;
    notices_.push_back({p, false, 0, 0, reason});
    return true;
}

void RecordingPictureLoader::poll() {
    if (completeOnPoll_) {
        for (const auto& p : loads_) {
            if (!p->done && !p->abandoned) {
                p->done = true;
                notices_.push_back({p, true, 120, 120, {}});
            }
        }
    }
    // Handlers may start new loads; those are reported from the next poll on.
    std::vector<Notice> batch;
    batch.swap(notices_);
    // Finished entries can leave the list here because the batch still owns those it has to
    // report.
    loads_.erase(std::remove_if(loads_.begin(), loads_.end(),
                                [](const auto& p) { return p->done || p->abandoned; }),
                 loads_.end());
    for (auto& n : batch) {
        // A load can be abandoned after its notice was queued, even by a handler that ran earlier
        // in this batch.
        if (n.load->abandoned) continue;
        auto handlers = std::move(n.load->handlers);
        // A moved-from handler may still hold something, so the entry is emptied explicitly before
        // the handler runs.
        n.load->handlers = {};
        if (n.ok) {
            if (handlers.onComplete)
                handlers.onComplete(create<Picture>(n.load->url, n.width, n.height));
        } else if (handlers.onIOError) {
            handlers.onIOError(n.reason);
        }
    }
}

}  // namespace plat
