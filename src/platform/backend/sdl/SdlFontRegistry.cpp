#include "platform/backend/sdl/SdlFontRegistry.h"

#include <SDL_ttf.h>

#include <filesystem>

namespace plat {

namespace {

class SdlFontFile : public FontFile {
  public:
    SdlFontFile(std::string path, bool face) : path_(std::move(path)), face_(face) {}
    const std::string& path() const override { return path_; }
    bool definesFont() const override { return face_; }

  private:
    std::string path_;
    bool face_;
};

}  // namespace

class SdlFontRegistry::Load : public FontLoad {
  public:
    explicit Load(std::weak_ptr<Pending> p) : p_(std::move(p)) {}
    void abandon() override {
        if (auto p = p_.lock()) p->abandoned = true;
    }

  private:
    std::weak_ptr<Pending> p_;
};

std::shared_ptr<FontLoad> SdlFontRegistry::load(const std::string& path,
                                                FontLoadHandlers handlers) {
    auto p = std::make_shared<Pending>();
    p->path = path;
    p->handlers = std::move(handlers);
    pending_.push_back(p);
    return std::make_shared<Load>(p);
}

void SdlFontRegistry::registerFont(const std::shared_ptr<Font>& font) {
    if (font) fonts_[font->fontName()] = font;
}

std::shared_ptr<Font> SdlFontRegistry::find(const std::string& fontName) const {
    auto it = fonts_.find(fontName);
    return it == fonts_.end() ? nullptr : it->second;
}

void SdlFontRegistry::poll() {
    std::vector<std::shared_ptr<Pending>> batch;
    batch.swap(pending_);
    for (const auto& p : batch) {
        if (p->abandoned) continue;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p->path, ec)) {
            if (p->handlers.onIOError) p->handlers.onIOError("cannot read " + p->path);
            continue;
        }
        TTF_Font* f = TTF_OpenFontIndex(p->path.c_str(), 12, 0);
        const bool face = f != nullptr;
        if (f) TTF_CloseFont(f);
        if (p->handlers.onComplete)
            p->handlers.onComplete(std::make_shared<SdlFontFile>(p->path, face));
    }
}

}  // namespace plat
