#include "platform/backend/headless/HeadlessFontRegistry.h"

#include <algorithm>
#include <fstream>

namespace plat {

namespace {
class LoadedFontFile : public FontFile {
  public:
    LoadedFontFile(std::string path, bool isFont) : path_(std::move(path)), isFont_(isFont) {}
    const std::string& path() const override { return path_; }
    bool definesFont() const override { return isFont_; }

  private:
    std::string path_;
    bool isFont_;
};
}  // namespace

class HeadlessFontRegistry::Load : public FontLoad {
  public:
    explicit Load(std::shared_ptr<Pending> p) : p_(std::move(p)) {}
    void abandon() override {
        p_->abandoned = true;
        p_->handlers = {};
    }

  private:
    std::shared_ptr<Pending> p_;
};

bool HeadlessFontRegistry::looksLikeFont(const std::string& bytes) {
    if (bytes.size() < 12) return false;
    const std::string tag = bytes.substr(0, 4);
    return tag == std::string("\x00\x01\x00\x00", 4) || tag == "OTTO" || tag == "true" ||
           tag == "ttcf";
}

std::shared_ptr<FontLoad> HeadlessFontRegistry::load(const std::string& path,
                                                     FontLoadHandlers handlers) {
    auto p = std::make_shared<Pending>();
    p->path = path;
    p->handlers = std::move(handlers);
    pending_.push_back(p);
    return std::make_shared<Load>(p);
}

void HeadlessFontRegistry::registerFont(const std::shared_ptr<Font>& font) {
    if (!font) return;
    fonts_[font->fontName()] = font;
    ++registrations_;
}

std::shared_ptr<Font> HeadlessFontRegistry::find(const std::string& fontName) const {
    auto it = fonts_.find(fontName);
    return it == fonts_.end() ? nullptr : it->second;
}

std::size_t HeadlessFontRegistry::pendingLoads() const {
    return std::count_if(pending_.begin(), pending_.end(),
                         [](const auto& p) { return !p->abandoned; });
}

void HeadlessFontRegistry::poll() {
    // Loads started by a notice wait for the next poll.
    auto batch = std::move(pending_);
    pending_.clear();
    for (const auto& p : batch) {
        if (p->abandoned) continue;
        auto handlers = std::move(p->handlers);
        std::ifstream in(p->path, std::ios::binary);
        if (!in) {
            if (handlers.onIOError) handlers.onIOError("cannot open " + p->path);
            continue;
        }
        // The first bytes tell whether it is a font; the faces themselves are not needed.
        std::string head(12, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<std::size_t>(in.gcount()));
        if (handlers.onComplete) {
            handlers.onComplete(std::make_shared<LoadedFontFile>(p->path, looksLikeFont(head)));
        }
    }
}

}  // namespace plat
