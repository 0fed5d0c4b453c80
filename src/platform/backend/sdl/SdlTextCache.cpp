/*
 * Opens fonts, renders lines of text into textures and measures text, keeping the results for
 * reuse. line() looks up its key first and only on a miss goes through font() and face() to
 * render; face() shares one open font per file and retunes its size and style on demand. ems()
 * goes through a separate set of faces kept at one fixed size. The owner calls endFrame() once per
 * frame, which advances the counter that line ages are measured by and drops old textures.
 */
#include "platform/backend/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Trace.h"

namespace plat {

namespace {
constexpr std::uint64_t kKeepFrames = 180;  // three seconds unused, then dropped
// Above this many lines, endFrame() drops even fresh ones.
constexpr std::size_t kMaxLines = 2000;

int styleOf(bool bold, bool italic) {
    return (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
}
// Lines of the monospaced face are told apart from the others by a bit above the styles.
constexpr int kMonospacedKey = 0x100;
}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::string defaultFontPath)
    : renderer_(renderer), defaultFont_(std::move(defaultFontPath)) {}

SdlTextCache::~SdlTextCache() {
    for (auto& [key, e] : lines_) {
        if (e.line.texture) SDL_DestroyTexture(e.line.texture);
    }
    for (auto& [path, face] : fonts_) TTF_CloseFont(face.font);
    for (auto& [path, face] : measureFaces_) TTF_CloseFont(face.font);
}

TTF_Font* SdlTextCache::font(const std::string& path, int px, bool bold, bool italic,
                             bool monospaced) {
    // The size is held to 1..512, so 0 opens at 1 and 1000 at 512.
    return face(fonts_, path, std::clamp(px, 1, 512), styleOf(bold, italic), monospaced);
}

TTF_Font* SdlTextCache::face(std::map<std::string, Face>& faces, const std::string& path, int px,
                             int style, bool monospaced) {
    // A path that has already failed goes straight to the default font, without another attempt or
    // trace.
    const std::string& use = (path.empty() || broken_.count(path)) ? defaultFont_ : path;
    if (use.empty() || broken_.count(use)) return nullptr;
    // The suffix keeps a file's monospaced face apart from its ordinary one, as both may be open
    // at once with different sizes and styles.
    const std::string key = monospaced ? use + "\n(monospaced)" : use;
    auto it = faces.find(key);
    if (it == faces.end()) {
        TTF_Font* f = TTF_OpenFontIndex(use.c_str(), px, monospaced ? monospacedFace(use) : 0);
        if (!f) {
            trace("text: cannot open font " + use + ": " + TTF_GetError());
            broken_[use] = true;
            // Recurses at most once: the second call uses the default font, and if that fails too
            // it returns null below.
            if (use != defaultFont_) return face(faces, defaultFont_, px, style, monospaced);
            return nullptr;
        }
        TTF_SetFontStyle(f, style);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        it = faces.emplace(key, Face{f, px, style}).first;
    }
    Face& face = it->second;
    // Resized only when the size differs, since a resize throws away the font's cached glyphs. px
    // is updated only on success, so a failed resize is tried again at the next call.
    if (face.px != px && TTF_SetFontSize(face.font, px) == 0) face.px = px;
    if (face.style != style) {
        TTF_SetFontStyle(face.font, style);
        face.style = style;
    }
    return face.font;
}

// Finds the face by measuring, not by its name, and remembers the answer for each path, including
// 0 when none fits. Face 0 is then what face() opens.
long SdlTextCache::monospacedFace(const std::string& path) {
    if (auto it = monospacedFace_.find(path); it != monospacedFace_.end()) return it->second;
    long chosen = 0;
    TTF_Font* first = TTF_OpenFontIndex(path.c_str(), 16, 0);
    const long count = first ? TTF_FontFaces(first) : 0;
    if (first) TTF_CloseFont(first);
    // A file with a single face is not measured, as there is nothing to choose.
    for (long i = 0; i < count && count > 1; ++i) {
        TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 64, i);
        if (!f) continue;
        int narrow = 0, wide = 0, digit = 0, skip = 0;
        // Monospaced here means that i, M and 0 all have the same advance above zero: 32, 32, 32
        // passes, while 15, 55, 36 does not.
        const bool mono = TTF_GlyphMetrics32(f, U'i', &skip, &skip, &skip, &skip, &narrow) == 0 &&
                          TTF_GlyphMetrics32(f, U'M', &skip, &skip, &skip, &skip, &wide) == 0 &&
                          TTF_GlyphMetrics32(f, U'0', &skip, &skip, &skip, &skip, &digit) == 0 &&
                          narrow > 0 && narrow == wide && narrow == digit;
        TTF_CloseFont(f);
        if (mono) {
            chosen = i;
            break;
        }
    }
    monospacedFace_[path] = chosen;
    return chosen;
}

// The reference points into the map, whose nodes do not move when others are added. It holds until
// endFrame() or releaseTextures() drops the entry.
const SdlTextCache::Line& SdlTextCache::line(const std::string& path, int px, bool bold,
                                             bool italic, const std::string& utf8,
                                             bool monospaced) {
    if (utf8.empty()) return empty_;
    LineKey key{path, px, styleOf(bold, italic) | (monospaced ? kMonospacedKey : 0), utf8};
    if (auto it = lines_.find(key); it != lines_.end()) {
        // Marks the line as used in this frame, which is what keeps it from going stale.
        it->second.lastUsed = frame_;
        return it->second.line;
    }
    Entry e;
    e.lastUsed = frame_;
    if (TTF_Font* f = font(path, px, bold, italic, monospaced)) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (s) {
            e.line.texture = SDL_CreateTextureFromSurface(renderer_, s);
            // The size comes from the surface, so it is known even when no texture could be made.
            e.line.width = s->w;
            e.line.height = s->h;
            SDL_FreeSurface(s);
            if (e.line.texture) SDL_SetTextureBlendMode(e.line.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Stored even when the font or the rendering failed, so the same line is not tried again on
    // every frame.
    return lines_.emplace(std::move(key), e).first->second.line;
}

int SdlTextCache::measure(const std::string& path, int px, bool bold, bool italic,
                          const std::string& utf8, bool monospaced) {
    if (utf8.empty()) return 0;
    TTF_Font* f = font(path, px, bold, italic, monospaced);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

double SdlTextCache::ems(const std::string& path, bool bold, bool italic, const std::string& utf8,
                         bool monospaced) {
    // Answered before any font is needed, so empty text is 0 wide even where other text would give
    // -1.
    if (utf8.empty()) return 0;
    // Its own face, so that measuring does not resize the drawing face and flush its glyphs.
    TTF_Font* f = face(measureFaces_, path, kMeasurePx, styleOf(bold, italic), monospaced);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return -1;
    // A width of 450 at 200 pixels is 2.25 ems, which comes to 36 pixels at size 16.
    return static_cast<double>(w) / kMeasurePx;
}

// The fonts stay open, so the next line() call only has to render its text again.
void SdlTextCache::releaseTextures() {
    for (auto& [key, e] : lines_) {
        if (e.line.texture) SDL_DestroyTexture(e.line.texture);
    }
    lines_.clear();
}

void SdlTextCache::endFrame() {
    ++frame_;
    // A small cache is not swept at all, so below 64 entries even long unused lines stay.
    if (lines_.size() < 64) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        // A line last used at frame 10 is kept at frame 190 and goes at 191, the first with a
        // difference above 180.
        const bool stale = frame_ - it->second.lastUsed > kKeepFrames;
        // While the cache is over the cap, entries go in key order whatever their age; once 2000
        // are left, only stale ones do.
        if (stale || lines_.size() > kMaxLines) {
            if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace plat
