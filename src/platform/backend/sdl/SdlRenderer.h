#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace plat {

class DisplayObject;
class Clip;
class TextField;
class Rect;
class Picture;
class Stage;
class FontRegistry;
class SdlTextCache;
class SdlTextInput;
struct TextFormat;

// What a card symbol shows on a frame: its rank and suit as text, in an ink colour, on
// the card's paper.
struct CardFace {
    std::string text;
    std::uint32_t ink = 0x000000;
    std::uint32_t paper = 0xfafaf4;
};
// nullopt: the symbol is not a card, draw it as any other art.
using CardFaces = std::function<std::optional<CardFace>(const std::string& symbol, int frame)>;

// The face of card index i (frame i + 1 of "Poker_Card"): rank i / 4 from "2" up to "A",
// suit i % 4 as clubs, diamonds, hearts, spades; indexes past the deck are jokers.
std::optional<CardFace> standardCardFace(int index);
// The back of every card: a pattern on dark paper, so a face-down card reads as one.
CardFace cardBack();
// "Poker_Card" as standardCardFace of frame - 1, "Poker_Card_Base" as the back; every
// other symbol is no card.
CardFaces defaultCardFaces();

// Draws a display tree with an SDL renderer: position and scale (rotation as the bounding
// box), alpha, visibility, masks as the clip rectangle of the mask's bounds. Art is drawn as
// labelled placeholders a person can read and play with: a rounded box in the symbol's
// colour with its name; buttons by their frame (up, over, down, dark); cards as rank and
// suit; text fields through SDL_ttf in their format; rectangles filled; pictures as pixels.
class SdlRenderer {
  public:
    // fonts: the registered fonts that formats name (may be null).
    SdlRenderer(SDL_Renderer* renderer, SdlTextCache& text, std::shared_ptr<FontRegistry> fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void setCardFaces(CardFaces faces) { cards_ = std::move(faces); }
    void setTextInput(std::shared_ptr<SdlTextInput> input) { input_ = std::move(input); }
    void setClearColour(std::uint32_t rgb) { clear_ = rgb; }
    // Milliseconds for the caret's blink; the caret shows in the first half of each second.
    void setClock(std::function<std::uint64_t()> ms) { clock_ = std::move(ms); }

    // Clears and draws the whole stage; pixelRatio maps stage units to output pixels.
    void draw(Stage& stage, double pixelRatio);

    // Objects drawn in the last draw() (for tests and diagnostics).
    int drawnCount() const { return drawn_; }
    // What the last draw() put where, in output pixels and drawing order: every node with
    // content of its own, and for art the place of its name label.
    struct Drawn {
        const DisplayObject* node = nullptr;
        Rectangle box;
        Rectangle label;  // empty when no label was drawn
        std::uint32_t fill = 0;
    };
    const std::vector<Drawn>& drawn() const { return items_; }

    // The look of a button frame (1 up, 2 over, 3 down, 4 dark) on a fill colour.
    static std::uint32_t buttonColour(std::uint32_t colour, int frame);
    // Black or white, whichever reads better on the fill.
    static std::uint32_t inkOn(std::uint32_t fill);

  private:
    struct ClipRect {
        bool on = false;
        Rectangle r;
    };
    void drawNode(DisplayObject& node, const Matrix& parent, double alpha, ClipRect clip);
    void drawArt(Clip& clip, const Matrix& m, double alpha);
    void drawCard(const Rectangle& box, const CardFace& face, double alpha);
    void drawText(TextField& tf, const Matrix& m, double alpha, const ClipRect& clip);
    void drawRect(Rect& rect, const Matrix& m, double alpha);
    void drawPicture(Picture& pic, const Matrix& m, double alpha);
    // Returns where the label went.
    // Returns where the label went. It keeps clear of the obstacles (what the box's
    // children draw) where a corner allows.
    Rectangle drawLabel(const std::string& text, const Rectangle& box, std::uint32_t ink,
                        double alpha, double px, const std::vector<Rectangle>& obstacles);
    void fillRounded(const Rectangle& r, double radius, std::uint32_t rgb, double alpha);
    void fill(const Rectangle& r, std::uint32_t rgb, double alpha);
    void applyClip(const ClipRect& clip);
    std::string fontPath(const TextFormat& f, bool embedded) const;

    SDL_Renderer* renderer_;
    SdlTextCache& text_;
    std::shared_ptr<FontRegistry> fonts_;
    std::shared_ptr<SdlTextInput> input_;
    CardFaces cards_;
    std::function<std::uint64_t()> clock_;
    std::uint32_t clear_ = 0x000000;
    double ratio_ = 1;
    int drawn_ = 0;
    std::vector<Drawn> items_;
    struct PictureTexture {
        std::weak_ptr<Picture> picture;
        SDL_Texture* texture = nullptr;
    };
    std::map<const Picture*, PictureTexture> pictures_;
};

}  // namespace plat
