#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/ArtLook.h"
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
//
// A placeholder's look (its boxes, rim and text, at its size in pixels) is painted into a
// texture once it is asked for again and copied from then on; the textures are kept while
// in use, within a budget.
class SdlRenderer {
  public:
    // fonts: the registered fonts that formats name (may be null).
    SdlRenderer(SDL_Renderer* renderer, SdlTextCache& text, std::shared_ptr<FontRegistry> fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Both change what every frame shows, so they count as a change of the tree.
    void setCardFaces(CardFaces faces);
    void setTextInput(std::shared_ptr<SdlTextInput> input) { input_ = std::move(input); }
    void setClearColour(std::uint32_t rgb);
    // Testers' view: each art box also carries its symbol name, frame and button state.
    void setArtLabels(bool on);
    bool artLabels() const { return labels_; }
    // The display language whose captions art shows: "EN" (the default) or "TW".
    void setLanguage(std::string tag);
    const std::string& language() const { return language_; }
    // Milliseconds for the caret's blink; the caret shows in the first half of each second.
    void setClock(std::function<std::uint64_t()> ms) { clock_ = std::move(ms); }
    bool caretShows() const;

    // Clears and draws the whole stage; pixelRatio maps stage units to output pixels.
    void draw(Stage& stage, double pixelRatio);

    // Drops every texture made from the renderer (it was recreated or lost its targets).
    void releaseTextures();

    // Objects drawn in the last draw() (for tests and diagnostics).
    int drawnCount() const { return drawn_; }
    // Placeholder looks kept as textures, their bytes, and how many were painted so far.
    std::size_t lookCount() const { return looks_.size(); }
    std::size_t lookBytes() const { return lookBytes_; }
    std::uint64_t lookPaints() const { return lookPaints_; }
    static constexpr std::size_t kLookBudgetBytes = 12u << 20;
    // What the last draw() put where, in output pixels and drawing order: every node with
    // content of its own, and for art the place of its name label.
    struct Drawn {
        const DisplayObject* node = nullptr;
        Rectangle box;
        Rectangle label;  // empty when no label was drawn
        std::uint32_t fill = 0;
    };
    const std::vector<Drawn>& drawn() const { return items_; }
    // Each line of text the last draw() put down, in output pixels: its natural width, the
    // width it was drawn at (less when shrunk to fit) and the room of its field.
    struct TextLine {
        const TextField* field = nullptr;
        std::string text;
        double natural = 0, drawn = 0, room = 0;
    };
    const std::vector<TextLine>& textLines() const { return textLines_; }

    // The look of a button frame (1 up, 2 over, 3 down, 4 dark) on a fill colour.
    static std::uint32_t buttonColour(std::uint32_t colour, int frame);
    // Black or white, whichever reads better on the fill.
    static std::uint32_t inkOn(std::uint32_t fill);

    // Everything a look depends on, in pixels of its box (origin at the box's top-left): its
    // shape in `edge` with the shape inset by `inset` inside it filled from `fill` at the
    // top to `fill2` at the bottom, an icon, a caption and (for testers) a name label. Art
    // boxes and cards are both looks; a new kind of face adds what it needs here so that
    // the cache tells it apart.
    struct Text {
        std::string text;
        int px = 0;
        bool bold = false;
        std::uint32_t ink = 0;
        int alpha = 255;
        double x = 0, y = 0, w = 0, h = 0;  // where it goes, scaled to fit
        auto operator<=>(const Text&) const = default;
    };
    struct Look {
        int w = 0, h = 0;
        ArtShape shape = ArtShape::RoundBox;
        std::uint32_t edge = 0, fill = 0, fill2 = 0;
        double radius = 0, inset = 0;
        bool glow = false;    // the hover: a light edge
        bool hollow = false;  // the edge alone
        ArtIcon icon = ArtIcon::None;
        std::uint32_t iconInk = 0;
        double iconX = 0, iconY = 0, iconSize = 0;
        Text caption;
        Text label;
        auto operator<=>(const Look&) const = default;
        // Opaque between its top and bottom rows of `edge` pixels: copied there unblended.
        bool solidMiddle() const;
    };

  private:
    struct ClipRect {
        bool on = false;
        Rectangle r;
    };
    void drawNode(DisplayObject& node, const Matrix& parent, double alpha, ClipRect clip);
    void drawArt(Clip& clip, const Matrix& m, double alpha);
    void drawCard(const Rectangle& box, const CardFace& face, double alpha);
    // Draws the look with its top-left at (x, y): from its texture, painting that when the
    // look is asked for the second time; the first time directly.
    void drawLook(const Look& look, double x, double y, double alpha);
    SDL_Texture* paintLook(const Look& look);
    // Draws the look with its top-left at (x, y) where the renderer draws now.
    void paint(const Look& look, double x, double y, double alpha);
    void trimLooks();
    void drawText(TextField& tf, const Matrix& m, double alpha, const ClipRect& clip);
    void drawRect(Rect& rect, const Matrix& m, double alpha);
    void drawPicture(Picture& pic, const Matrix& m, double alpha);
    // Places the name label in the box: its size, place and alpha in the look; returns
    // the place. It keeps clear of the obstacles (what the box's children draw) where a
    // corner allows.
    Rectangle placeLabel(Look& look, const Rectangle& box, double alpha, double px,
                         const std::vector<Rectangle>& obstacles);
    // The caption centred in `room` (right of the icon when there is one), scaled to fit.
    void placeCaption(Look& look, const Rectangle& room, const std::string& text, double px);
    // The face art shows on its frame: the catalogue's, or a rounded box in its colour;
    // buttons in the shade of their state.
    ArtFace faceOf(const Clip& clip, bool button) const;
    void paintShape(const Look& look, double x, double y, double alpha);
    // The band between two outlines of one shape.
    void fillRing(const std::vector<Point>& outer, const std::vector<Point>& inner,
                  std::uint32_t rgb, double alpha);
    void paintIcon(const Look& look, double x, double y, double alpha);
    void paintText(const Text& t, double x, double y, double alpha);
    // A polygon filled as a fan around (cx, cy), shaded from `top` at y0 to `bottom` at y1.
    void fillPolygon(const std::vector<Point>& pts, Point centre, std::uint32_t top,
                     std::uint32_t bottom, double y0, double y1, double alpha);
    static Look pixelBox(const Rectangle& box);
    static void snapText(Text& t, double x0, double y0);
    void fill(const Rectangle& r, std::uint32_t rgb, double alpha);
    void applyClip(const ClipRect& clip);

    SDL_Renderer* renderer_;
    SdlTextCache& text_;
    std::shared_ptr<FontRegistry> fonts_;
    std::shared_ptr<SdlTextInput> input_;
    CardFaces cards_;
    std::function<std::uint64_t()> clock_;
    std::uint32_t clear_ = 0x000000;
    bool labels_ = false;
    std::string language_ = "EN";
    double ratio_ = 1;
    int drawn_ = 0;
    std::vector<Drawn> items_;
    std::vector<TextLine> textLines_;
    struct PictureTexture {
        std::weak_ptr<Picture> picture;
        SDL_Texture* texture = nullptr;
    };
    std::map<const Picture*, PictureTexture> pictures_;
    struct LookTexture {
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    std::map<Look, LookTexture> looks_;
    std::map<Look, std::uint64_t> seen_;  // asked for once, in that drawn frame
    std::size_t lookBytes_ = 0;
    std::uint64_t lookPaints_ = 0;
    std::uint64_t frame_ = 0;
    ClipRect clip_;  // the clip now applied, restored after painting into a texture
};

}  // namespace plat
