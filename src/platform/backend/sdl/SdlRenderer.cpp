/*
 * Draws the display tree through SDL. draw() clears the target and drawNode() walks the tree,
 * parents before children, handing transform, alpha and clip down by value. Art and cards become a
 * Look, described relative to its first pixel; drawLook() paints it directly at first and keeps it
 * as a texture if it soon comes back. Text lines come from the text cache, pictures from a map of
 * uploaded textures. Along the way items_ and textLines_ record what was placed where. The draw
 * ends by trimming the caches, which are aged by frame_.
 */
#include "platform/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/backend/sdl/ArtShapes.h"
#include "platform/backend/sdl/SdlTextCache.h"
#include "platform/backend/sdl/SdlTextInput.h"
#include "platform/backend/sdl/SdlTextMeasure.h"
#include "platform/display/Clip.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/services/PictureLoader.h"
#include "platform/text/FontRegistry.h"

namespace plat {

namespace {

struct Rgb {
    int r, g, b;
};
Rgb rgbOf(std::uint32_t c) {
    return {static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
            static_cast<int>(c & 0xFF)};
}
std::uint32_t pack(int r, int g, int b) {
    // Clamping each channel keeps an out-of-range value from spilling into its neighbour's bits.
    auto k = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
    return (k(r) << 16) | (k(g) << 8) | k(b);
}
using shapes::mix;
// Maps 0..1 to 0..255 with rounding, so 0.5 gives 128. Values outside the range are clamped first.
Uint8 alpha8(double a) {
    return static_cast<Uint8>(std::lround(std::clamp(a, 0.0, 1.0) * 255));
}

// An opaque rectangle blended gives the same pixels at many times the cost in the software
// renderer: fills are unblended while this lives, blended again after. (Not for geometry:
// the software renderer draws an unblended fan differently.)
class UnblendedIfOpaque {
  public:
    // With an alpha below 255 the pointer stays null and the object does nothing at either end.
    // The destructor goes back to blending, not to whatever mode was set before, so it belongs in
    // code that runs with blending on, as draw() and paintLook() leave it.
    UnblendedIfOpaque(SDL_Renderer* r, Uint8 alpha) : r_(alpha == 255 ? r : nullptr) {
        if (r_) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    }
    ~UnblendedIfOpaque() {
        if (r_) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    }
    UnblendedIfOpaque(const UnblendedIfOpaque&) = delete;
    UnblendedIfOpaque& operator=(const UnblendedIfOpaque&) = delete;

  private:
    SDL_Renderer* r_;
};

Rectangle intersect(const Rectangle& a, const Rectangle& b) {
    return a.intersection(b);
}

const char* buttonStateName(int frame) {
    switch (frame) {
        case 1:
            return "up";
        case 2:
            return "over";
        case 3:
            return "down";
        case 4:
            return "dark";
        default:
            return "";
    }
}

// Art clips with the four button frames, by their labels or by the catalogue's frame count.
bool isButton(const Clip& clip) {
    const auto& labels = clip.frameLabels();
    // All four labels are needed. A clip with only some of them keeps its plain colours and, with
    // art labels on, shows a frame number instead of a state.
    if (labels.count("up") && labels.count("over") && labels.count("down") && labels.count("dark"))
        return true;
    return false;
}

// Length of a transformed unit axis, which is the scale along it even under rotation: a quarter
// turn at double size has a = 0 and b = 2, and gives 2.
double scaleOf(double p, double q) {
    return std::sqrt(p * p + q * q);
}

}  // namespace

// Index 0 to 51 runs through the four suits within a rank before the next rank. Index 50 has rank
// 50 / 4 = 12, the ace, and suit 50 % 4 = 2, hearts, so it is red. From 52 up it is the joker; a
// negative index has no face.
std::optional<CardFace> standardCardFace(int index) {
    static const char* kRanks[] = {"2", "3",  "4", "5", "6", "7", "8",
                                   "9", "10", "J", "Q", "K", "A"};
    static const char* kSuits[] = {"\u2663", "\u2666", "\u2665", "\u2660"};
    if (index < 0) return std::nullopt;
    if (index >= 52) return CardFace{"JOKER", 0x8a1c7c};
    const int suit = index % 4;
    const bool red = suit == 1 || suit == 2;
    return CardFace{std::string(kRanks[index / 4]) + kSuits[suit], red ? 0xc81e1eu : 0x141414u};
}

CardFace cardBack() {
    return CardFace{"\u25c6\u25c6\u25c6", 0x9fb4ec, 0x1f3f8f};
}

CardFaces defaultCardFaces() {
    return [](const std::string& symbol, int frame) -> std::optional<CardFace> {
        if (symbol == "Poker_Card_Base") return cardBack();
        if (symbol != "Poker_Card") return std::nullopt;
        // Clip frames count from 1 and card indices from 0, so frame 1 is the two of clubs. Frame
        // 0 would give no face, and drawArt() then treats the clip as ordinary art.
        return standardCardFace(frame - 1);
    };
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlTextCache& text,
                         std::shared_ptr<FontRegistry> fonts)
    : renderer_(renderer), text_(text), fonts_(std::move(fonts)), cards_(defaultCardFaces()) {}

// Destroys the textures itself, so it has to run while the SDL renderer still exists: SDL frees a
// renderer's textures together with it, and these pointers would then be stale.
SdlRenderer::~SdlRenderer() {
    for (auto& [key, t] : looks_) SDL_DestroyTexture(t.texture);
    for (auto& [key, p] : pictures_) {
        if (p.texture) SDL_DestroyTexture(p.texture);
    }
}

void SdlRenderer::setCardFaces(CardFaces faces) {
    cards_ = std::move(faces);
    // The setters mark the display as changed because a screen on which nothing changed is not
    // drawn again; without it the new setting would wait for some other change.
    DisplayObject::markChanged();
}

void SdlRenderer::setClearColour(std::uint32_t rgb) {
    clear_ = rgb;
    DisplayObject::markChanged();
}

void SdlRenderer::setArtLabels(bool on) {
    labels_ = on;
    DisplayObject::markChanged();
}

void SdlRenderer::setLanguage(std::string tag) {
    language_ = std::move(tag);
    DisplayObject::markChanged();
}

// The caret blinks once a second, shown for the first 600 ms: at 1599 it shows, at 1600 it is
// hidden until 2000. An injected clock_ replaces SDL's ticks, which makes the blink repeatable.
bool SdlRenderer::caretShows() const {
    const std::uint64_t now = clock_ ? clock_() : SDL_GetTicks64();
    return now % 1000 < 600;
}

std::uint32_t SdlRenderer::buttonColour(std::uint32_t colour, int frame) {
    switch (frame) {
        case 2:
            return mix(colour, 0xffffff, 0.35);  // over: lighter
        case 3:
            return mix(colour, 0x000000, 0.35);  // down: darker
        case 4: {                                // dark: grey, dimmed
            Rgb c = rgbOf(colour);
            // Weighted brightness in whole numbers, the weights adding up to 100: red 200, green
            // 100, blue 50 give 12450 / 100 = 124. The grey is then mixed with black.
            int grey = (c.r * 30 + c.g * 59 + c.b * 11) / 100;
            return mix(pack(grey, grey, grey), 0x000000, 0.45);
        }
        default:
            return colour;
    }
}

// Picks dark or white ink by the fill's weighted brightness. For 0xffd24a the sum is 207951 / 1000
// = 207, above 140, so the ink is dark; a fill at exactly 140 still gets white.
std::uint32_t SdlRenderer::inkOn(std::uint32_t fill) {
    Rgb c = rgbOf(fill);
    return (c.r * 299 + c.g * 587 + c.b * 114) / 1000 > 140 ? 0x101010 : 0xffffff;
}

void SdlRenderer::draw(Stage& stage, double pixelRatio) {
    // A ratio of zero or less would collapse the root matrix and so the whole picture, hence the
    // fall back to 1.
    ratio_ = pixelRatio > 0 ? pixelRatio : 1;
    drawn_ = 0;
    // The records describe one draw only. They hold pointers to nodes, so they should be read
    // before the tree changes.
    items_.clear();
    textLines_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    Rgb bg = rgbOf(clear_);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    // Everything below counts on blending being on; UnblendedIfOpaque switches it off for one fill
    // and returns to this mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Matrix root;
    root.a = root.d = ratio_;
    // The stage's own transform applies like any node's.
    drawNode(stage, root, 1.0, ClipRect{});
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // The map refers to pictures weakly, so a picture that has gone is noticed here and its
        // texture freed, instead of staying until the renderer goes.
        if (it->second.picture.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
    // Trimming comes before the frame count moves on, because a look drawn in this frame is
    // recognised by lastUsed being equal to frame_.
    trimLooks();
    ++frame_;
    text_.endFrame();
}

void SdlRenderer::applyClip(const ClipRect& clip) {
    // Remembered even when off, so that paintLook() can put the clip back after drawing into a
    // texture.
    clip_ = clip;
    if (!clip.on) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // The clip is widened to whole pixels, so a partly covered edge pixel is kept: from 10.4 to
    // 20.2 it starts at 10 and is 21 - 10 = 11 wide.
    SDL_Rect r{static_cast<int>(std::floor(clip.r.x)), static_cast<int>(std::floor(clip.r.y)), 0,
               0};
    r.w = static_cast<int>(std::ceil(clip.r.right())) - r.x;
    r.h = static_cast<int>(std::ceil(clip.r.bottom())) - r.y;
    SDL_RenderSetClipRect(renderer_, &r);
}

// Draws a node, then its children over it. A hidden node, a mask or a node with almost no alpha
// ends the walk for its whole subtree, since transform and alpha are inherited. The clip is a
// copy, so narrowing it here affects the descendants but not the siblings.
void SdlRenderer::drawNode(DisplayObject& node, const Matrix& parent, double alpha, ClipRect clip) {
    if (!node.visible() || node.isMask()) return;
    const double a = alpha * node.alpha();
    // 0.002 is about half a step of the 255 alpha levels, so what is skipped could hardly be seen.
    if (a <= 0.002) return;
    const Matrix m = parent * node.localMatrix();
    if (const auto& mask = node.mask()) {
        Matrix root;
        root.a = root.d = ratio_;
        // A mask works as a rectangle: the bounds of the mask object on the screen, whatever its
        // shape. Its global matrix does not contain the pixel ratio, so that is put in front.
        // Nested masks intersect.
        Rectangle mb = (root * mask->globalMatrix()).applyBounds(mask->getBounds(nullptr));
        clip.r = clip.on ? intersect(clip.r, mb) : mb;
        clip.on = true;
        if (clip.r.isEmpty()) return;
    }
    // Set again for each node, because the subtree of an earlier sibling may have left its own
    // clip on the renderer.
    applyClip(clip);
    ++drawn_;
    // A draw function may return without recording an item. Comparing the size keeps the trimming
    // below from cutting the box of an earlier node.
    const std::size_t before = items_.size();
    if (auto* c = dynamic_cast<Clip*>(&node)) {
        if (!c->artBox().rect.isEmpty()) drawArt(*c, m, a);
    } else if (auto* t = dynamic_cast<TextField*>(&node)) {
        drawText(*t, m, a, clip);
    } else if (auto* r = dynamic_cast<Rect*>(&node)) {
        drawRect(*r, m, a);
    } else if (auto* p = dynamic_cast<Picture*>(&node)) {
        drawPicture(*p, m, a);
    }
    if (clip.on && items_.size() > before) {
        // What shows is only what the mask lets through.
        items_.back().box = items_.back().box.intersection(clip.r);
        items_.back().label = items_.back().label.intersection(clip.r);
    }
    if (auto* container = dynamic_cast<Container*>(&node)) {
        // The walk goes over its own copy of the child list, not over the container's.
        const std::vector<DisplayObjectPtr> children = container->children();
        for (const auto& child : children) drawNode(*child, m, a, clip);
    }
}

// Fills a screen rectangle in one colour; an empty one draws nothing. Full alpha takes the
// unblended path.
void SdlRenderer::fill(const Rectangle& r, std::uint32_t rgb, double alpha) {
    if (r.isEmpty()) return;
    Rgb c = rgbOf(rgb);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, alpha8(alpha));
    SDL_FRect fr{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                 static_cast<float>(r.height)};
    const UnblendedIfOpaque mode(renderer_, alpha8(alpha));
    SDL_RenderFillRectF(renderer_, &fr);
}

// Measures the art's name, picks its place in the box and stores both in look.label, still in
// screen coordinates. Returns the place. If the text gives no texture, the label is emptied and an
// empty rectangle comes back, so later steps take the look as unlabelled.
Rectangle SdlRenderer::placeLabel(Look& look, const Rectangle& box, double alpha, double px,
                                  const std::vector<Rectangle>& obstacles) {
    // Over children the name is a small note in a corner, so the art's own text reads.
    if (!obstacles.empty()) px = std::min(px, 11 * ratio_);
    const int size = std::max(6, static_cast<int>(std::lround(px)));
    Text& t = look.label;
    const auto& line = text_.line("", size, false, false, t.text);
    if (!line.texture) {
        t.text.clear();
        return {};
    }
    const double room = std::max(1.0, box.width - 8);
    const double k = line.width > room ? room / line.width : 1.0;
    const double w = line.width * k, h = line.height * k;
    Rectangle at;
    if (obstacles.empty()) {
        // Small boxes (buttons) carry the name in their middle, large ones in the top-left.
        const bool centred = box.height < 4 * h;
        at = {centred ? box.x + (box.width - w) / 2 : box.x + 4,
              centred ? box.y + (box.height - h) / 2 : box.y + 3, w, h};
    } else {
        const Rectangle corners[4] = {{box.x + 4, box.y + 2, w, h},
                                      {box.right() - 4 - w, box.y + 2, w, h},
                                      {box.x + 4, box.bottom() - 2 - h, w, h},
                                      {box.right() - 4 - w, box.bottom() - 2 - h, w, h}};
        double best = -1;
        for (const auto& c : corners) {
            double overlap = 0;
            // Sums the area the label would cover in this corner. The corner with the least wins,
            // the earlier one on a tie, and the search stops at the first free corner, so the
            // order of the list is the order of preference.
            for (const auto& o : obstacles) {
                const Rectangle i = c.intersection(o);
                overlap += i.width * i.height;
            }
            if (best < 0 || overlap < best) {
                best = overlap;
                at = c;
            }
            if (overlap == 0) break;
        }
        if (best > 0) alpha *= 0.55;  // nowhere free: faint, under the art's own text
    }
    t.px = size;
    t.alpha = alpha8(alpha);
    t.x = at.x, t.y = at.y, t.w = at.width, t.h = at.height;
    return at;
}

// Fits a bold caption into the room that the icon leaves and centres it there, in screen
// coordinates. The icon's place must be set first. Without a texture the text is emptied, and
// paintText() then skips it.
void SdlRenderer::placeCaption(Look& look, const Rectangle& room, const std::string& text,
                               double px) {
    Text& t = look.caption;
    t.text = text;
    t.px = std::max(6, static_cast<int>(std::lround(px)));
    t.bold = true;
    const auto& line = text_.line("", t.px, true, false, text);
    if (!line.texture) {
        t.text.clear();
        return;
    }
    Rectangle r = room;
    // An arrow's icon is its direction, drawn as the shape, and takes no room.
    if (look.iconSize > 0) {
        // The icon on the left, the words beside it.
        r.x = look.iconX + look.iconSize + 4;
        r.width = std::max(1.0, room.right() - r.x);
    }
    const double fit = std::max(1.0, r.width - 8);
    const double k = line.width > fit ? fit / line.width : 1.0;
    t.w = line.width * k;
    t.h = line.height * k;
    t.x = r.x + (r.width - t.w) / 2;
    t.y = r.y + (r.height - t.h) / 2;
}

// Works out the colours for the clip's current frame, from its catalogue look or, without one,
// from its single box colour with a matching ink. The border is settled before the return for
// plain clips, because drawArt() reads it without checking.
ArtFace SdlRenderer::faceOf(const Clip& clip, bool button) const {
    const auto& box = clip.artBox();
    ArtFace face;
    if (box.look) {
        face = box.look->at(clip.currentFrame());
    } else {
        face.fill = face.fill2 = box.colour;
        face.ink = inkOn(box.colour);
    }
    if (!face.border) face.border = mix(face.fill2, 0x000000, 0.45);
    if (!button) return face;
    const int frame = clip.currentFrame();
    // The fills change first, since the border and the dimmed ink below are mixed from the fill as
    // the button state leaves it, not from the catalogue's colour.
    face.fill = buttonColour(face.fill, frame);
    face.fill2 = buttonColour(face.fill2, frame);
    face.border = frame == 2 ? mix(face.fill, 0xffffff, 0.75) : buttonColour(*face.border, frame);
    if (frame == 4) {
        face.ink = mix(face.ink, face.fill, 0.5);
        face.iconColour = mix(face.iconColour, face.fill, 0.5);
    }
    return face;
}

// Turns one art clip into a Look and draws it. Cards leave early; art with nothing to show is only
// recorded. Otherwise shape, icon, caption and label are laid out in screen coordinates, the order
// mattering as each needs the room left by the one before. They are then made relative to the
// first pixel, so the same box elsewhere on the screen can share a texture.
void SdlRenderer::drawArt(Clip& clip, const Matrix& m, double alpha) {
    Rectangle box = m.applyBounds(clip.artBox().rect);
    if (box.isEmpty()) return;
    const std::string& name = clip.symbol().empty() ? clip.name() : clip.symbol();
    const int frame = clip.currentFrame();
    if (cards_) {
        if (auto face = cards_(clip.symbol(), frame)) {
            drawCard(box, *face, alpha);
            items_.push_back({&clip, box, {}, face->paper});
            return;
        }
    }
    const bool button = isButton(clip);
    const ArtFace face = faceOf(clip, button);
    const std::uint32_t colour = face.fill;
    const std::string& caption = face.captionIn(language_);
    if (face.shape == ArtShape::None && face.icon == ArtIcon::None && caption.empty() && !labels_) {
        // Invisible art still gets its item, so that its box can be found among the drawn items.
        items_.push_back({&clip, box, {}, colour});
        return;
    }
    if (button && frame == 3) box.y += 3 * ratio_;  // pressed in
    Look look = pixelBox(box);
    if (look.w <= 0 || look.h <= 0) return;
    // pixelBox() hands the origin back in the label, which must be emptied before it serves as a
    // real label.
    const double x0 = look.label.x, y0 = look.label.y;
    look.label = {};
    // Stage units to pixels along each side, for borders and captions given in units.
    const double unitsW = clip.artBox().rect.width > 0 ? box.width / clip.artBox().rect.width : 1;
    const double unitsH =
        clip.artBox().rect.height > 0 ? box.height / clip.artBox().rect.height : 1;
    // The shorter side limits radius and border. For a box of 200 by 40 at ratio 1, a pill gets
    // radius 20 and a shape of the default case min(12, 10) = 10.
    const double small = std::min(box.width, box.height);
    look.shape = face.shape;
    look.fill = face.fill;
    look.fill2 = face.fill2;
    look.edge = *face.border;
    look.glow = button && frame == 2;
    look.hollow = face.hollow;
    switch (face.shape) {
        case ArtShape::Pill:
        case ArtShape::Bar:
        case ArtShape::Chip:
            look.radius = small / 2;
            break;
        case ArtShape::Card:
            look.radius = std::min(6 * ratio_, small / 6);
            break;
        case ArtShape::Box:
        case ArtShape::None:
            look.radius = 0;
            break;
        default:
            look.radius = std::min(12 * ratio_, small / 4);
    }
    // The border takes the smaller of the two scales, so it is equally thick on all sides: 2 units
    // in a box stretched 3 times across and 1.5 times down give 3 pixels. A quarter of the shorter
    // side is the most it can take.
    look.inset = std::min(face.borderWidth * std::min(unitsW, unitsH), small / 4);
    const Rectangle inner{box.x + look.inset, box.y + look.inset, box.width - 2 * look.inset,
                          box.height - 2 * look.inset};
    if (face.icon != ArtIcon::None && face.shape != ArtShape::Arrow) {
        look.icon = face.icon;
        look.iconInk = face.iconColour;
        // Alone the icon fills the box; beside a caption it takes a square on the left.
        const double smallest = std::min(inner.width, inner.height);
        // With an inner box of 100 by 40, an icon alone on a shape is 40 * 0.72 = 28.8 wide;
        // beside a caption it is min(32, 40) = 32.
        double side = caption.empty() ? smallest * (face.shape == ArtShape::None ? 1.0 : 0.72)
                                      : std::min(inner.height * 0.8, inner.width * 0.4);
        // A scale given by the face overrides both sizes: 0.5 makes the side 20 in that same box.
        if (face.iconScale > 0) side = smallest * face.iconScale;
        look.iconSize = side;
        look.iconX = caption.empty() ? inner.x + (inner.width - side) / 2
                                     : inner.x + std::max(4.0, (inner.height - side) / 2);
        // iconY is the height of the icon's centre as a fraction of the inner box, 0.5 being the
        // middle; the clamp holds the icon inside the border.
        look.iconY = std::clamp(inner.y + inner.height * face.iconY - side / 2, inner.y,
                                inner.bottom() - side);
    } else if (face.shape == ArtShape::Arrow) {
        look.icon = face.icon;  // the arrow's direction
    }
    if (!caption.empty()) {
        // Without a size of its own the caption takes 42 percent of the inner height, within
        // limits: 50 pixels give 21, and at ratio 1 the text stays between 8 and 44.
        const double px = face.captionSize > 0
                              ? face.captionSize * unitsH
                              : std::clamp(inner.height * 0.42, 8 * ratio_, 44 * ratio_);
        look.caption.ink = face.ink;
        placeCaption(look, inner, caption, px);
    }
    Rectangle at;
    if (labels_) {
        std::vector<Rectangle> obstacles;
        for (const auto& child : clip.children()) {
            // Children that show nothing, such as hidden ones, masks and empty text fields, do not
            // push the label out of a corner.
            if (!child->visible() || child->isMask() || child->alpha() <= 0) continue;
            if (auto* t = dynamic_cast<TextField*>(child.get()); t && t->text().empty()) continue;
            const Rectangle r = child->boundsThrough(m * child->localMatrix()).intersection(inner);
            if (!r.isEmpty()) obstacles.push_back(r);
        }
        // The caption is part of this art, not a child, so it is added as an obstacle by hand.
        if (!look.caption.text.empty())
            obstacles.push_back({look.caption.x, look.caption.y, look.caption.w, look.caption.h});
        std::string label = name;
        // The label reads like "name [over]" for a button and "name 2/5" for another clip with
        // several frames; a clip with one frame shows the bare name.
        if (button) {
            label += std::string(" [") + buttonStateName(frame) + "]";
        } else if (clip.totalFrames() > 1) {
            label += " " + std::to_string(frame) + "/" + std::to_string(clip.totalFrames());
        }
        look.label.text = label;
        look.label.ink = inkOn(mix(face.fill, face.fill2, 0.2));
        const double px = std::clamp(inner.height * 0.45, 8 * ratio_, 15 * ratio_);
        // Placed on the screen as before, then kept in the look relative to its first pixel.
        at = placeLabel(look, inner, button && frame == 4 ? 0.7 : 1.0, px, obstacles);
    }
    // The icon is brought to whole pixels relative to the origin, as snapText() does for the
    // texts, so a fraction in the box's position does not make a new look.
    if (look.iconSize > 0) {
        look.iconX = std::floor(look.iconX) - x0;
        look.iconY = std::floor(look.iconY) - y0;
        look.iconSize = std::floor(look.iconSize);
    }
    snapText(look.caption, x0, y0);
    snapText(look.label, x0, y0);
    drawLook(look, x0, y0, alpha);
    if (look.label.text.empty()) {
        items_.push_back({&clip, box, {}, colour});
        return;
    }
    // The fill as it shows beside the label, for whoever reads the label back.
    const double mid = at.y + at.height / 2;
    // Mixes the gradient at the height of the label's middle: with the inner box from 10 to 110
    // and the middle at 35, a quarter of the way from fill to fill2.
    std::uint32_t shown =
        mix(face.fill, face.fill2, inner.height > 0 ? (mid - inner.y) / inner.height : 0);
    // The upper part of a plate counts as slightly lighter, down to 45 percent of its inner height
    // but at most 40 pixels.
    if (face.shape == ArtShape::Plate && mid < inner.y + std::min(inner.height * 0.45, 40.0))
        shown = mix(shown, 0xffffff, 0.1);
    items_.push_back({&clip, box, at.intersection(inner), shown});
}

SdlRenderer::Look SdlRenderer::pixelBox(const Rectangle& box) {
    // The pixels a filled shape of the box takes: the software renderer snaps corners down
    // to half pixels and fills the pixels whose centres are inside, top and left edges
    // included. The first pixel's place is handed back in the label's x and y.
    auto first = [](double v) { return std::ceil(std::floor(v * 2) / 2 - 0.5); };
    // A box from 10.6 to 20.2 is snapped to 10.5 and 20, so its first pixel is 10, the first one
    // past it is 20, and the width is 10. Taking the width as a difference of such edges lets two
    // touching boxes meet without gap or overlap.
    const double left = first(box.x), top = first(box.y);
    Look look;
    look.w = static_cast<int>(first(box.right()) - left);
    look.h = static_cast<int>(first(box.bottom()) - top);
    look.label.x = left, look.label.y = top;
    return look;
}

void SdlRenderer::snapText(Text& t, double x0, double y0) {
    // Text lands on whole pixels, as the software renderer puts it on the screen; so a
    // moving box keeps a look or two instead of one for every fraction of a pixel.
    if (t.text.empty()) {
        // Resetting the whole text also drops its size, ink and weight, so looks without a text do
        // not differ by leftovers.
        t = {};
        return;
    }
    t.x = std::floor(t.x) - x0;
    t.y = std::floor(t.y) - y0;
    t.w = std::floor(t.w);
    t.h = std::floor(t.h);
}

// Draws a playing card as a Look: paper, thin edge and one bold text in the middle. It shares
// drawLook() and its cache with the art, but has no icon or label.
void SdlRenderer::drawCard(const Rectangle& box, const CardFace& face, double alpha) {
    Look look = pixelBox(box);
    if (look.w <= 0 || look.h <= 0) return;
    const double x0 = look.label.x, y0 = look.label.y;
    look.label = {};
    look.shape = ArtShape::Card;
    look.radius = std::min(10 * ratio_, std::min(box.width, box.height) / 6);
    look.edge = 0x606060;
    look.fill = look.fill2 = face.paper;
    look.inset = std::max(1.0, ratio_);
    const double innerW = box.width - 2 * look.inset, innerH = box.height - 2 * look.inset;
    Text& t = look.caption;
    // The text is 30 percent of the inner height and at least 8 pixels; a line wider than 90
    // percent of the inner width is shrunk to that.
    t.px = std::max(8, static_cast<int>(std::lround(innerH * 0.3)));
    t.bold = true;
    t.text = face.text;
    t.ink = face.ink;
    if (const auto& line = text_.line("", t.px, true, false, face.text); line.texture) {
        const double room = innerW * 0.9;
        const double k = line.width > room ? room / line.width : 1.0;
        t.w = line.width * k;
        t.h = line.height * k;
        t.x = box.x + look.inset + (innerW - t.w) / 2;
        t.y = box.y + look.inset + (innerH - t.h) / 2;
    } else {
        t.text.clear();
    }
    snapText(t, x0, y0);
    drawLook(look, x0, y0, alpha);
}

// Tells drawLook() by the shape whether the middle band may be copied unblended. The caller checks
// alpha and height itself.
bool SdlRenderer::Look::solidMiddle() const {
    switch (shape) {
        case ArtShape::RoundBox:
        case ArtShape::Box:
        case ArtShape::Plate:
        case ArtShape::Card:
            return true;
        default:
            return false;
    }
}

// Draws a look with its first pixel at x, y. The cache key holds neither place nor alpha: both are
// applied when the texture is copied, so a fading or moving box goes on using one texture.
void SdlRenderer::drawLook(const Look& look, double x, double y, double alpha) {
    auto it = looks_.find(look);
    if (it == looks_.end()) {
        // A look asked for once is drawn as it is: a box that grows or shrinks frame by
        // frame would fill the cache with sizes that never come again.
        auto [seen, first] = seen_.try_emplace(look, frame_);
        if (first) {
            paint(look, x, y, alpha);
            return;
        }
        // The second request makes the texture. seen_ is trimmed at the end of a frame when an
        // entry is more than 2 frames old, so a look first drawn in frame 10 is still known while
        // frame 13 is drawn.
        seen_.erase(seen);
        LookTexture t;
        t.texture = paintLook(look);
        if (!t.texture) return;
        // Four bytes a pixel, an estimate for the budget in trimLooks(); a look of 200 by 100
        // counts as 80000.
        t.bytes = static_cast<std::size_t>(look.w) * look.h * 4;
        lookBytes_ += t.bytes;
        it = looks_.emplace(look, t).first;
    }
    it->second.lastUsed = frame_;
    SDL_Texture* tex = it->second.texture;
    const Uint8 a = alpha8(alpha);
    SDL_SetTextureAlphaMod(tex, a);
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    // Between the rounded corners an opaque look is opaque all across: that band is copied
    // without blending, which is what makes big boxes cheap on the software renderer.
    const int edge = static_cast<int>(std::ceil(look.radius)) + 1;
    if (a < 255 || !look.solidMiddle() || look.h <= 2 * edge) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        const SDL_Rect dst{px, py, look.w, look.h};
        SDL_RenderCopy(renderer_, tex, nullptr, &dst);
        return;
    }
    const SDL_Rect top{0, 0, look.w, edge}, mid{0, edge, look.w, look.h - 2 * edge},
        bottom{0, look.h - edge, look.w, edge};
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    for (const SDL_Rect& r : {top, bottom}) {
        const SDL_Rect dst{px + r.x, py + r.y, r.w, r.h};
        SDL_RenderCopy(renderer_, tex, &r, &dst);
    }
    // The mode stays with the texture between draws, which is why each path sets it before its
    // copy.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    const SDL_Rect dst{px + mid.x, py + mid.y, mid.w, mid.h};
    SDL_RenderCopy(renderer_, tex, &mid, &dst);
}

// Paints the layers from back to front, onto the screen or into a texture; x and y are the look's
// first pixel there. An arrow's icon is skipped because it is already the direction of the
// outline.
void SdlRenderer::paint(const Look& look, double x, double y, double alpha) {
    paintShape(look, x, y, alpha);
    if (look.icon != ArtIcon::None && look.shape != ArtShape::Arrow) paintIcon(look, x, y, alpha);
    paintText(look.caption, x, y, alpha);
    paintText(look.label, x, y, alpha);
}

// Fills an outline as a fan of triangles around centre, with a gradient from top at y0 to bottom
// at y1. The centre must see every edge of the outline, or triangles would reach outside it. Above
// y0 and below y1 the end colours hold; an empty span gives top everywhere.
void SdlRenderer::fillPolygon(const std::vector<Point>& pts, Point centre, std::uint32_t top,
                              std::uint32_t bottom, double y0, double y1, double alpha) {
    if (pts.size() < 3) return;
    // The colour is linear in y, so the triangles' own blending of their corners draws the
    // gradient exactly.
    auto colourAt = [&](double y) {
        const double t = y1 > y0 ? std::clamp((y - y0) / (y1 - y0), 0.0, 1.0) : 0.0;
        const Rgb c = rgbOf(mix(top, bottom, t));
        return SDL_Color{static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b),
                         alpha8(alpha)};
    };
    std::vector<SDL_Vertex> v;
    v.reserve(pts.size() + 1);
    v.push_back(
        {{static_cast<float>(centre.x), static_cast<float>(centre.y)}, colourAt(centre.y), {0, 0}});
    for (const auto& p : pts)
        v.push_back({{static_cast<float>(p.x), static_cast<float>(p.y)}, colourAt(p.y), {0, 0}});
    std::vector<int> idx;
    const int n = static_cast<int>(pts.size());
    idx.reserve(static_cast<std::size_t>(n) * 3);
    // Vertex 0 is the centre and the outline starts at 1. Four points give 0-1-2, 0-2-3, 0-3-4 and
    // 0-4-1, the last one closing the shape.
    for (int i = 1; i <= n; ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i == n ? 1 : i + 1);
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

// Fills the band between two outlines and leaves the middle untouched, for hollow shapes. Point k
// of one outline is joined to point k of the other, so both must start at the same corner and run
// the same way.
void SdlRenderer::fillRing(const std::vector<Point>& outer, const std::vector<Point>& inner,
                           std::uint32_t rgb, double alpha) {
    // Both outlines of one shape have their points in step; with another count there is
    // no band to fill.
    if (outer.size() != inner.size() || outer.size() < 3) return;
    const Rgb c = rgbOf(rgb);
    const SDL_Color colour{static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                           static_cast<Uint8>(c.b), alpha8(alpha)};
    std::vector<SDL_Vertex> v;
    for (std::size_t k = 0; k < outer.size(); ++k) {
        v.push_back(
            {{static_cast<float>(outer[k].x), static_cast<float>(outer[k].y)}, colour, {0, 0}});
        v.push_back(
            {{static_cast<float>(inner[k].x), static_cast<float>(inner[k].y)}, colour, {0, 0}});
    }
    std::vector<int> idx;
    const int n = static_cast<int>(outer.size());
    for (int k = 0; k < n; ++k) {
        // Outer points have even indices and inner ones odd. Each step fills a four-sided piece
        // with two triangles; with four points the last has a = 6, b = 7, and the remainder leads
        // back to 0 and 1.
        const int a = 2 * k, b = 2 * k + 1, c2 = 2 * ((k + 1) % n), d = c2 + 1;
        idx.insert(idx.end(), {a, b, c2, b, d, c2});
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

// Paints the border as the full outline in the edge colour, then the gradient on a smaller outline
// over it, then the shape's decorations. A hollow shape gets only the ring between the two
// outlines.
void SdlRenderer::paintShape(const Look& look, double x, double y, double alpha) {
    if (look.shape == ArtShape::None) return;
    const Rectangle box{x, y, static_cast<double>(look.w), static_cast<double>(look.h)};
    const double i = look.inset;
    const Rectangle inner{x + i, y + i, box.width - 2 * i, box.height - 2 * i};
    const Point centre{box.x + box.width / 2, box.y + box.height / 2};
    // An arrow's centre of mass lies off its box's centre; its fan goes from there.
    auto centreOf = [&](const std::vector<Point>& pts) {
        if (look.shape != ArtShape::Arrow) return centre;
        Point c{0, 0};
        for (const auto& p : pts) c.x += p.x / pts.size(), c.y += p.y / pts.size();
        return c;
    };
    const auto outer = shapes::outline(look.shape, box, look.radius, look.icon);
    std::uint32_t edge = look.edge;
    if (look.glow) edge = mix(edge, 0xffffff, 0.5);
    // When the border leaves no inside, the whole shape takes the edge colour.
    if (inner.width <= 0 || inner.height <= 0) {
        fillPolygon(outer, centreOf(outer), edge, edge, box.y, box.bottom(), alpha);
        return;
    }
    // The inner radius is smaller by the inset, so both corners share a centre and the border
    // keeps its width round the bend: radius 12 and inset 2 give 10.
    const auto in = shapes::outline(look.shape, inner, std::max(0.0, look.radius - i), look.icon);
    if (look.hollow) {
        fillRing(outer, in, edge, alpha);
        return;
    }
    if (i > 0) fillPolygon(outer, centreOf(outer), edge, edge, box.y, box.bottom(), alpha);
    fillPolygon(in, centreOf(in), look.fill, look.fill2, inner.y, inner.bottom(), alpha);
    for (const auto& d : shapes::decorations(look.shape, inner, look.fill, look.fill2, look.edge))
        fillPolygon(d.pts, d.centre, d.top, d.bottom, d.y0, d.y1, alpha * d.alpha);
}

void SdlRenderer::paintIcon(const Look& look, double x, double y, double alpha) {
    const Rectangle sq{x + look.iconX, y + look.iconY, look.iconSize, look.iconSize};
    // Below two pixels an icon would be a speck; this also covers a look without an icon size.
    if (sq.width < 2) return;
    for (const auto& p : shapes::icon(look.icon, sq, look.iconInk, look.fill))
        fillPolygon(p.pts, p.centre, p.top, p.bottom, p.y0, p.y1, alpha * p.alpha);
}

void SdlRenderer::paintText(const Text& t, double x, double y, double alpha) {
    if (t.text.empty()) return;
    const auto& line = text_.line("", t.px, t.bold, false, t.text);
    if (!line.texture) return;
    Rgb c = rgbOf(t.ink);
    // Colour and alpha are set at each use because they stay on the texture, which the text cache
    // may hand out again for another ink.
    SDL_SetTextureColorMod(line.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(line.texture, alpha8(alpha * t.alpha / 255.0));
    SDL_FRect dst{static_cast<float>(x + t.x), static_cast<float>(y + t.y), static_cast<float>(t.w),
                  static_cast<float>(t.h)};
    SDL_RenderCopyF(renderer_, line.texture, nullptr, &dst);
}

// Paints the look at full alpha into a new texture of its own size; the caller owns the result.
// Returns null if the texture cannot be made or drawn into. Target and clip are put back
// afterwards, since this runs in the middle of drawing a node.
SDL_Texture* SdlRenderer::paintLook(const Look& look) {
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, look.w, look.h);
    if (!tex) return nullptr;
    ++lookPaints_;
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, tex) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Clear white, not black: the rim's part over a rounded corner blends as on the screen.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Alpha 0 leaves everything outside the shape transparent. Blending is off during the clear
    // and needed again for the painting.
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    paint(look, 0, 0, 1.0);
    SDL_SetRenderTarget(renderer_, before);
    applyClip(clip_);
    return tex;
}

void SdlRenderer::trimLooks() {
    // Looks a screen no longer shows go after three seconds of drawn frames, and the oldest
    // while over the budget; never one this frame drew.
    constexpr std::uint64_t kKeepFrames = 180;
    auto drop = [this](std::map<Look, LookTexture>::iterator it) {
        // The byte count goes down before the entry is erased, as the iterator is not valid
        // afterwards.
        SDL_DestroyTexture(it->second.texture);
        lookBytes_ -= it->second.bytes;
        return looks_.erase(it);
    };
    for (auto it = looks_.begin(); it != looks_.end();)
        it = frame_ - it->second.lastUsed > kKeepFrames ? drop(it) : std::next(it);
    std::erase_if(seen_, [this](const auto& s) { return frame_ - s.second > 2; });
    while (lookBytes_ > kLookBudgetBytes) {
        auto oldest = looks_.end();
        for (auto it = looks_.begin(); it != looks_.end(); ++it) {
            if (it->second.lastUsed == frame_) continue;
            if (oldest == looks_.end() || it->second.lastUsed < oldest->second.lastUsed)
                oldest = it;
        }
        // If only looks of this frame are left the loop stops, so one crowded screen may exceed
        // the budget.
        if (oldest == looks_.end()) break;
        drop(oldest);
    }
}

// Empties the texture caches, the text cache included, and leaves the renderer usable: the next
// draw fills them again. The byte count and seen_ are cleared along with looks_, or the budget and
// the first-use rule would work from looks that are gone.
void SdlRenderer::releaseTextures() {
    for (auto& [key, t] : looks_) SDL_DestroyTexture(t.texture);
    looks_.clear();
    seen_.clear();
    lookBytes_ = 0;
    for (auto& [key, p] : pictures_) {
        if (p.texture) SDL_DestroyTexture(p.texture);
    }
    pictures_.clear();
    text_.releaseTextures();
}

// Draws a text field line by line in the layout the field has already made, upright within its
// bounds on the screen. An input field also gets an outline, and the focused one the text being
// composed, the caret and a report of the caret's place to the text input.
void SdlRenderer::drawText(TextField& tf, const Matrix& m, double alpha, const ClipRect& clip) {
    const TextFormat& f = tf.textFormat();
    const double sx = scaleOf(m.a, m.b), sy = scaleOf(m.c, m.d);
    if (sx <= 0 || sy <= 0) return;
    const Rectangle box = m.applyBounds({0, 0, tf.boxWidth(), tf.boxHeight()});
    items_.push_back({&tf, box, {}, f.color});
    const bool editable = tf.type() == TextFieldType::Input;
    const bool focused = editable && input_ && input_->field().get() == &tf;
    if (editable) {
        // The entry's outline, so the player sees where to type.
        const std::uint32_t ink = focused ? 0xffd24a : 0xffffff;
        const double t = std::max(1.0, ratio_);
        fill({box.x, box.y, box.width, t}, ink, alpha * 0.6);
        fill({box.x, box.bottom() - t, box.width, t}, ink, alpha * 0.6);
        fill({box.x, box.y, t, box.height}, ink, alpha * 0.6);
        fill({box.right() - t, box.y, t, box.height}, ink, alpha * 0.6);
    }
    // A field without lines is treated as having one empty line, so the caret of an empty entry
    // still has a place.
    static const std::vector<std::string> kNoLine{""};
    const std::vector<std::string>& lines = tf.lines().empty() ? kNoLine : tf.lines();
    const std::string path = SdlTextMeasure::fontPath(fonts_.get(), f, tf.embedFonts());
    // Fonts come in whole pixel sizes; the line is drawn at the format's exact size, so that
    // it is as wide as the field laid it out.
    const int px = std::max(1, static_cast<int>(std::lround(f.size * sy)));
    // For size 15 at scale 1.5 the exact size is 22.5; the font is opened at 23 and the line drawn
    // at 22.5 / 23, about 0.978 of its width.
    const double exact = f.size * sy / px;
    const double lineStep = (tf.lineHeight() + f.leading) * sy;
    const double lineH = tf.lineHeight() * sy;
    const double left = box.x + TextField::kGutter * sx;
    const double room = std::max(1.0, box.width - 2 * TextField::kGutter * sx);
    // A wrapping field's lines were broken to fit by the font's widths; a line that comes
    // out a pixel wider from hinting takes the gutter. Only a line that cannot break (a
    // character wider than the box) or a field that does not wrap is shrunk.
    const bool mayShrink = tf.autoSize() == TextAutoSize::None;
    const double limit = tf.wordWrap() ? box.width : room;
    // Only the focused field has a composition, and input_ is known to be set there, as focused
    // depends on it.
    const std::string comp = focused ? input_->composition() : std::string();
    const Rgb ink = rgbOf(f.color);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        const std::string& text = lines[i];
        const auto& line =
            text_.line(path, px, f.bold, f.italic, text, SdlTextMeasure::kMonospaced);
        const int compW = last && !comp.empty() ? text_.measure(path, px, f.bold, f.italic, comp,
                                                                SdlTextMeasure::kMonospaced)
                                                : 0;
        // The composition counts towards the width, so shrinking and alignment treat it and the
        // last line as one piece of text.
        const double natural = (line.width + compW) * exact;
        // With a box of 200 and room of 196, a line of 198 is left alone in a wrapping field, but
        // shrunk by 196 / 198 in one that does not wrap.
        const double shrink = mayShrink && natural > limit ? room / natural : 1.0;
        const double k = exact * shrink;
        const double w = natural * shrink;
        textLines_.push_back({&tf, text, natural, w, room});
        double x = left;
        if (f.align == TextAlign::Center) x = box.x + (box.width - w) / 2;
        if (f.align == TextAlign::Right) x = box.right() - TextField::kGutter * sx - w;
        const double top = box.y + TextField::kGutter * sy + i * lineStep;
        // An empty line may have no height, so 1.15 times the font size stands in; the
        // composition's underline is placed by it.
        const double h = (line.height ? line.height : px * 1.15) * k;
        const double y = top + (lineH - h) / 2;
        if (line.texture) {
            SDL_SetTextureColorMod(line.texture, ink.r, ink.g, ink.b);
            SDL_SetTextureAlphaMod(line.texture, alpha8(alpha));
            SDL_FRect dst{static_cast<float>(x), static_cast<float>(y),
                          static_cast<float>(line.width * k), static_cast<float>(h)};
            SDL_RenderCopyF(renderer_, line.texture, nullptr, &dst);
        }
        if (!last || !focused) continue;
        // The caret stands at the end of the last line, after any composition; there is no
        // position inside the text.
        double caretX = x + line.width * k;
        if (!comp.empty()) {
            const auto& cl =
                text_.line(path, px, f.bold, f.italic, comp, SdlTextMeasure::kMonospaced);
            if (cl.texture) {
                SDL_SetTextureColorMod(cl.texture, ink.r, ink.g, ink.b);
                SDL_SetTextureAlphaMod(cl.texture, alpha8(alpha * 0.85));
                SDL_FRect dst{static_cast<float>(caretX), static_cast<float>(y),
                              static_cast<float>(cl.width * k), static_cast<float>(cl.height * k)};
                SDL_RenderCopyF(renderer_, cl.texture, nullptr, &dst);
            }
            // The composition is underlined until the input method commits it.
            fill({caretX, y + h - std::max(1.0, ratio_), compW * k, std::max(1.0, ratio_)}, f.color,
                 alpha);
            caretX += compW * k;
        }
        if (caretShows()) fill({caretX, top, std::max(1.5, 2 * ratio_), lineH}, f.color, alpha);
        // Reported in stage units, hence the division by the ratio, and also in the part of the
        // blink when the caret is not drawn.
        input_->setCaret({caretX / ratio_, top / ratio_, 2, lineH / ratio_});
    }
    applyClip(clip);
}

void SdlRenderer::drawRect(Rect& rect, const Matrix& m, double alpha) {
    // The rectangle's own alpha multiplies the inherited one. If the result is too faint it is
    // neither drawn nor recorded, but drawNode() still goes on to its children.
    const double a = alpha * rect.fillAlpha();
    if (a <= 0.002) return;
    const Rectangle box = m.applyBounds({0, 0, rect.boxWidth(), rect.boxHeight()});
    fill(box, rect.fillColor(), a);
    items_.push_back({&rect, box, {}, rect.fillColor()});
}

// Draws a loaded picture stretched to its bounds. The pixels are uploaded once and the texture is
// reused as long as the picture lives; the item is recorded first, so a picture that cannot be
// drawn is still listed.
void SdlRenderer::drawPicture(Picture& pic, const Matrix& m, double alpha) {
    const auto& rgba = pic.rgba();
    const Rectangle box = m.applyBounds(pic.contentBounds());
    items_.push_back({&pic, box, {}, 0});
    if (!rgba || pic.pixelWidth() <= 0 || pic.pixelHeight() <= 0 ||
        rgba->size() < static_cast<std::size_t>(pic.pixelWidth()) * pic.pixelHeight() * 4) {
        fill(box, 0x808080, alpha * 0.5);  // a picture without pixels still shows its place
        return;
    }
    auto& slot = pictures_[&pic];
    // The key is an address, which a new picture may get after an old one is gone. The expired
    // reference shows this, and the old texture is replaced. A texture that could not be made is
    // tried again at the next draw.
    if (slot.picture.expired() || !slot.texture) {
        if (slot.texture) SDL_DestroyTexture(slot.texture);
        slot.picture = std::static_pointer_cast<Picture>(pic.shared_from_this());
        slot.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              pic.pixelWidth(), pic.pixelHeight());
        if (!slot.texture) return;
        SDL_UpdateTexture(slot.texture, nullptr, rgba->data(), pic.pixelWidth() * 4);
        SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureAlphaMod(slot.texture, alpha8(alpha));
    SDL_FRect dst{static_cast<float>(box.x), static_cast<float>(box.y),
                  static_cast<float>(box.width), static_cast<float>(box.height)};
    SDL_RenderCopyF(renderer_, slot.texture, nullptr, &dst);
}

}  // namespace plat
