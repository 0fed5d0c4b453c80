/*
 * Queues font loads and reports them from poll(), where the backend's probe() checks each file
 * that was not abandoned. The registry and the handle returned by load() work on the same Pending
 * record, which is how abandon() reaches a queued load. Registered fonts sit in a separate map,
 * and a completed load does not add to it.
 */
#include "platform/text/QueuedFontRegistry.h"

#include <algorithm>

#include "platform/text/TextMeasure.h"

namespace plat {

namespace {
class LoadedFontFile : public FontFile {
  public:
    LoadedFontFile(std::string path, bool face) : path_(std::move(path)), face_(face) {}
    const std::string& path() const override { return path_; }
    bool definesFont() const override { return face_; }

  private:
    std::string path_;
    bool face_;
};
}  // namespace

class QueuedFontRegistry::Load : public FontLoad {
  public:
    explicit Load(std::weak_ptr<Pending> p) : p_(std::move(p)) {}
    void abandon() override {
        if (auto p = p_.lock()) {
            p->abandoned = true;
            p->handlers = {};  // let go of what the handlers hold
        }
    }

  private:
    // Weak, so a handle that is kept does not hold the record; once poll() has dropped it,
    // abandon() does nothing.
    std::weak_ptr<Pending> p_;
};

std::shared_ptr<FontLoad> QueuedFontRegistry::load(const std::string& path,
                                                   FontLoadHandlers handlers) {
    auto p = std::make_shared<Pending>();
    p->path = path;
    p->handlers = std::move(handlers);
    pending_.push_back(p);
    return std::make_shared<Load>(p);
}

void QueuedFontRegistry::registerFont(const std::shared_ptr<Font>& font) {
    if (!font) return;
    fonts_[font->fontName()] = font;
    // Counts replacements of a name too, so it can exceed the number of fonts.
    ++registrations_;
    TextMeasure::fontsChanged();
}

std::shared_ptr<Font> QueuedFontRegistry::find(const std::string& fontName) const {
    auto it = fonts_.find(fontName);
    return it == fonts_.end() ? nullptr : it->second;
}

std::size_t QueuedFontRegistry::pendingLoads() const {
    return static_cast<std::size_t>(std::count_if(pending_.begin(), pending_.end(),
                                                  [](const auto& p) { return !p->abandoned; }));
}

void QueuedFontRegistry::poll() {
    // Loads started by a notice wait for the next poll.
    std::vector<std::shared_ptr<Pending>> batch;
    batch.swap(pending_);
    for (const auto& p : batch) {
        // Checked when its turn comes, so a handler can still abandon a later load of the same
        // batch.
        if (p->abandoned) continue;
        // A handler may abandon its own load or start another while it runs.
        auto handlers = std::move(p->handlers);
        p->handlers = {};
        std::string reason;
        const auto face = probe(p->path, reason);
        // An empty result means the file could not be read. A result of false still goes to
        // onComplete, with definesFont() false.
        if (!face) {
            if (handlers.onIOError) handlers.onIOError(reason);
            continue;
        }
        if (handlers.onComplete)
            handlers.onComplete(std::make_shared<LoadedFontFile>(p->path, *face));
    }
}

}  // namespace plat
