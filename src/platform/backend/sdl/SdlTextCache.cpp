#include "platform/backend/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Trace.h"

namespace plat {

namespace {
constexpr std::uint64_t kKeepFrames = 180;  // three seconds unused, then dropped
constexpr std::size_t kMaxLines = 2000;

int styleOf(bool bold, bool italic) {
    return (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
}
}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::string defaultFontPath)
    : renderer_(renderer), defaultFont_(std::move(defaultFontPath)) {}

SdlTextCache::~SdlTextCache() {
    for (auto& [key, e] : lines_) {
        if (e.line.texture) SDL_DestroyTexture(e.line.texture);
    }
    for (auto& [path, face] : fonts_) TTF_CloseFont(face.font);
}

TTF_Font* SdlTextCache::font(const std::string& path, int px, bool bold, bool italic) {
    px = std::clamp(px, 1, 512);
    const std::string& use = (path.empty() || broken_.count(path)) ? defaultFont_ : path;
    if (use.empty() || broken_.count(use)) return nullptr;
    const int style = styleOf(bold, italic);
    auto it = fonts_.find(use);
    if (it == fonts_.end()) {
        TTF_Font* f = TTF_OpenFontIndex(use.c_str(), px, 0);
        if (!f) {
            trace("text: cannot open font " + use + ": " + TTF_GetError());
            broken_[use] = true;
            if (use != defaultFont_) return font(defaultFont_, px, bold, italic);
            return nullptr;
        }
        TTF_SetFontStyle(f, style);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        it = fonts_.emplace(use, Face{f, px, style}).first;
    }
    Face& face = it->second;
    if (face.px != px && TTF_SetFontSize(face.font, px) == 0) face.px = px;
    if (face.style != style) {
        TTF_SetFontStyle(face.font, style);
        face.style = style;
    }
    return face.font;
}

const SdlTextCache::Line& SdlTextCache::line(const std::string& path, int px, bool bold,
                                             bool italic, const std::string& utf8) {
    if (utf8.empty()) return empty_;
    LineKey key{path, px, styleOf(bold, italic), utf8};
    if (auto it = lines_.find(key); it != lines_.end()) {
        it->second.lastUsed = frame_;
        return it->second.line;
    }
    Entry e;
    e.lastUsed = frame_;
    if (TTF_Font* f = font(path, px, bold, italic)) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (s) {
            e.line.texture = SDL_CreateTextureFromSurface(renderer_, s);
            e.line.width = s->w;
            e.line.height = s->h;
            SDL_FreeSurface(s);
            if (e.line.texture) SDL_SetTextureBlendMode(e.line.texture, SDL_BLENDMODE_BLEND);
        }
    }
    return lines_.emplace(std::move(key), e).first->second.line;
}

int SdlTextCache::measure(const std::string& path, int px, bool bold, bool italic,
                          const std::string& utf8) {
    if (utf8.empty()) return 0;
    TTF_Font* f = font(path, px, bold, italic);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

void SdlTextCache::releaseTextures() {
    for (auto& [key, e] : lines_) {
        if (e.line.texture) SDL_DestroyTexture(e.line.texture);
    }
    lines_.clear();
}

void SdlTextCache::endFrame() {
    ++frame_;
    if (lines_.size() < 64) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        const bool stale = frame_ - it->second.lastUsed > kKeepFrames;
        if (stale || lines_.size() > kMaxLines) {
            if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace plat
