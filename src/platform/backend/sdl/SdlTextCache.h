#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace plat {

// Fonts opened through SDL_ttf, and textures of rendered text lines. Text fields ask for the
// monospaced face of a font collection where it has one (a CJK font ships it: its Latin
// half-width, its Chinese full-width), so that their text is as wide as East Asian widths
// count it and lines break in the window where they do headless. Text is rendered white
// and tinted when drawn, so one texture serves every colour and alpha. Each font file is
// opened once and set to the size and style asked for, since a face of a CJK font holds
// megabytes and lines are rendered only when new. Textures not used for a while are dropped
// at endFrame().
class SdlTextCache {
  public:
    struct Line {
        SDL_Texture* texture = nullptr;  // null for an empty line or when no font works
        int width = 0;
        int height = 0;
    };

    SdlTextCache(SDL_Renderer* renderer, std::string defaultFontPath);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    const std::string& defaultFontPath() const { return defaultFont_; }

    // The font set to that pixel size and style, good until the next call; falls back to
    // the default font, then null. A font file that fails to open is traced once.
    // monospaced: the file's monospaced face, when it is a collection that has one.
    TTF_Font* font(const std::string& path, int px, bool bold, bool italic,
                   bool monospaced = false);
    // One line of UTF-8 text.
    const Line& line(const std::string& path, int px, bool bold, bool italic,
                     const std::string& utf8, bool monospaced = false);
    // Width in pixels of the text as the font draws it (0 without a font).
    int measure(const std::string& path, int px, bool bold, bool italic, const std::string& utf8,
                bool monospaced = false);
    // Width of the text in ems, laid out at a size large enough that hinting and rounding
    // hardly count, so that it holds at every size (-1 without a font).
    double ems(const std::string& path, bool bold, bool italic, const std::string& utf8,
               bool monospaced = false);
    static constexpr int kMeasurePx = 200;

    void endFrame();
    // Drops the line textures (the renderer that made them is gone or was reset).
    void releaseTextures();
    std::size_t textureCount() const { return lines_.size(); }
    std::size_t fontCount() const { return fonts_.size(); }

  private:
    struct Face {
        TTF_Font* font = nullptr;
        int px = 0;
        int style = 0;
    };
    // The face of the file whose Latin is monospaced, else its first.
    long monospacedFace(const std::string& path);
    TTF_Font* face(std::map<std::string, Face>& faces, const std::string& path, int px, int style,
                   bool monospaced);

    using LineKey = std::tuple<std::string, int, int, std::string>;
    struct Entry {
        Line line;
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    std::string defaultFont_;
    std::map<std::string, Face> fonts_;  // by file
    std::map<std::string, Face> measureFaces_;
    std::map<std::string, long> monospacedFace_;
    std::map<std::string, bool> broken_;  // paths that failed to open
    std::map<LineKey, Entry> lines_;
    std::uint64_t frame_ = 0;
    Line empty_;
};

}  // namespace plat
