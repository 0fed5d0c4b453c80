/*
 * Computes interface art as lists of points and coloured polygons, in coordinates where y grows
 * downwards. Small helpers turn a rectangle into an outline, and flat() and shaded() add colours,
 * a centre and the vertical span of the shading. The public functions choose among these by shape
 * or icon and keep no state between calls. The order of a returned list matters: later polygons
 * are meant to lie over earlier ones.
 */
#include "platform/backend/sdl/ArtShapes.h"

#include <algorithm>
#include <cmath>

namespace plat::shapes {

namespace {

constexpr double kPi = 3.14159265358979323846;

Point centreOf(const Rectangle& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The ellipse of r, from the angle `from` (degrees, 0 to the right, clockwise on screen).
std::vector<Point> ellipse(const Rectangle& r, int steps = 36) {
    std::vector<Point> pts;
    const Point c = centreOf(r);
    for (int i = 0; i < steps; ++i) {
        // With 36 steps the points are 10 degrees apart, and point 9, at 90 degrees, is the lowest
        // one. The first point is not repeated at the end, so the outline is closed by whoever
        // draws it.
        const double a = 2 * kPi * i / steps;
        pts.push_back({c.x + r.width / 2 * std::cos(a), c.y + r.height / 2 * std::sin(a)});
    }
    return pts;
}

// Goes clockwise on screen, starting at the right end of the bottom right corner. The sides must
// not be negative, because std::clamp needs an upper bound that is not below the lower one.
std::vector<Point> roundRect(const Rectangle& r, double radius) {
    // Half the shorter side is the most a corner can take: a 100 by 40 box asked for radius 50
    // gets 20, which turns its short sides into half circles.
    radius = std::clamp(radius, 0.0, std::min(r.width, r.height) / 2);
    if (radius < 1)
        return {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
    constexpr int kSteps = 6;
    std::vector<Point> pts;
    // The centre of each corner's arc and the angle it starts at, in degrees; each arc covers the
    // next 90.
    const double corners[4][3] = {{r.right() - radius, r.bottom() - radius, 0},
                                  {r.x + radius, r.bottom() - radius, 90},
                                  {r.x + radius, r.y + radius, 180},
                                  {r.right() - radius, r.y + radius, 270}};
    for (const auto& k : corners) {
        // Both ends of the arc are included, which makes 7 points a corner and 28 in all. The
        // straight sides come from joining one arc's last point to the next arc's first. At the
        // largest radius neighbouring arcs meet, so some points coincide.
        for (int s = 0; s <= kSteps; ++s) {
            const double rad = (k[2] + 90.0 * s / kSteps) * kPi / 180.0;
            pts.push_back({k[0] + radius * std::cos(rad), k[1] + radius * std::sin(rad)});
        }
    }
    return pts;
}

// Points of a star about the centre: `points` tips at `outer`, notches at `inner` (both
// fractions of the half sides), the first tip straight up.
std::vector<Point> star(const Rectangle& r, int points, double outer, double inner) {
    std::vector<Point> pts;
    const Point c = centreOf(r);
    for (int i = 0; i < points * 2; ++i) {
        const double k = i % 2 == 0 ? outer : inner;
        // Starting a quarter turn back puts the first tip at the top. Five tips give ten points,
        // 36 degrees apart, with tips at the even places.
        const double a = -kPi / 2 + kPi * i / points;
        pts.push_back({c.x + r.width / 2 * k * std::cos(a), c.y + r.height / 2 * k * std::sin(a)});
    }
    return pts;
}

std::vector<Point> gear(const Rectangle& r, int teeth) {
    std::vector<Point> pts;
    const Point c = centreOf(r);
    // Four points a tooth: 8 teeth give 32 points, 11.25 degrees apart.
    const int n = teeth * 4;
    for (int i = 0; i < n; ++i) {
        // Two points on the tooth's top, two at its root.
        const double k = (i % 4 == 0 || i % 4 == 1) ? 1.0 : 0.74;
        // The half step keeps points off angle 0: with 8 teeth the first tooth's top runs from
        // 5.625 to 16.875 degrees.
        const double a = 2 * kPi * (i + 0.5) / n;
        pts.push_back({c.x + r.width / 2 * k * std::cos(a), c.y + r.height / 2 * k * std::sin(a)});
    }
    return pts;
}

// The tip sits in the middle of the side it points to, and the opposite side is the base.
// ArrowDown and values that are no arrow share the default.
std::vector<Point> triangle(const Rectangle& r, ArtIcon dir) {
    switch (dir) {
        case ArtIcon::ArrowUp:
            return {{r.x + r.width / 2, r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
        case ArtIcon::ArrowLeft:
            return {{r.x, r.y + r.height / 2}, {r.right(), r.y}, {r.right(), r.bottom()}};
        case ArtIcon::ArrowRight:
            return {{r.right(), r.y + r.height / 2}, {r.x, r.bottom()}, {r.x, r.y}};
        default:
            return {{r.x, r.y}, {r.right(), r.y}, {r.x + r.width / 2, r.bottom()}};
    }
}

// One colour from top to bottom. The centre is the mean of the points, not the middle of their
// bounding box, and y0 and y1 are their highest and lowest positions on screen.
Polygon flat(std::vector<Point> pts, std::uint32_t colour, double alpha = 1) {
    Polygon p;
    // The span starts inside out so that the first point replaces both ends. An empty list keeps
    // these start values, and its count is taken as 1 to avoid dividing by zero.
    double sx = 0, sy = 0, y0 = 1e18, y1 = -1e18;
    for (const auto& q : pts) {
        sx += q.x, sy += q.y;
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    const double n = pts.empty() ? 1 : static_cast<double>(pts.size());
    p.centre = {sx / n, sy / n};
    p.pts = std::move(pts);
    p.top = p.bottom = colour;
    p.y0 = y0, p.y1 = y1;
    p.alpha = alpha;
    return p;
}

// The centre is given by the caller in place of the mean of the points. The shading spans the
// points' own height unless the caller sets y0 and y1 afterwards.
Polygon shaded(std::vector<Point> pts, Point centre, std::uint32_t top, std::uint32_t bottom) {
    Polygon p = flat(std::move(pts), top);
    p.centre = centre;
    p.bottom = bottom;
    return p;
}

// A bar from a to b, `w` thick.
Polygon stroke(Point a, Point b, double w, std::uint32_t colour) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // The lower limit avoids a division by zero when both ends are the same point; the bar then
    // shrinks to that point.
    const double len = std::max(1e-6, std::sqrt(dx * dx + dy * dy));
    // Half the thickness, at a right angle to the bar. From (0, 0) to (10, 0) with w 4 this is (0,
    // 2), so the corners lie at y 2 and -2. The ends are cut straight, without caps, which is why
    // joined strokes below overlap.
    const double nx = -dy / len * w / 2, ny = dx / len * w / 2;
    return flat(
        {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
        colour);
}

// The fractions are taken off both sides: 0.25 of a width of 100 leaves 50, and 0.5 leaves
// nothing.
Rectangle inset(const Rectangle& r, double fx, double fy) {
    return {r.x + r.width * fx, r.y + r.height * fy, r.width * (1 - 2 * fx),
            r.height * (1 - 2 * fy)};
}

// Flat on top, widest at 0.34 of the height and pointed at the bottom. The facets in decorations()
// use the same 0.34, so the two have to change together.
std::vector<Point> gemOutline(const Rectangle& r) {
    return {{r.x + r.width * 0.25, r.y},
            {r.x + r.width * 0.75, r.y},
            {r.right(), r.y + r.height * 0.34},
            {r.x + r.width / 2, r.bottom()},
            {r.x, r.y + r.height * 0.34}};
}

}  // namespace

// Blends channel by channel: t 0 gives c and t 1 gives the other colour. Black mixed with white at
// 0.25 is 63.75 a channel, rounded to 64, so 0x404040. The clamp keeps a t outside 0 to 1 from
// spilling into the next channel, and bits above the lower 24 are lost.
std::uint32_t mix(std::uint32_t c, std::uint32_t with, double t) {
    auto ch = [&](int shift) {
        const double a = (c >> shift) & 0xFF, b = (with >> shift) & 0xFF;
        return static_cast<std::uint32_t>(std::clamp(std::lround(a + (b - a) * t), 0L, 255L))
               << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

// The radius counts only for the shapes of the default case, and the direction only for Arrow.
std::vector<Point> outline(ArtShape shape, const Rectangle& r, double radius, ArtIcon direction) {
    switch (shape) {
        case ArtShape::Box:
            return roundRect(r, 0);
        case ArtShape::Pill:
        case ArtShape::Bar:
        case ArtShape::Chip:
            return roundRect(r, std::min(r.width, r.height) / 2);
        case ArtShape::Circle:
        case ArtShape::Coin:
            return ellipse(r);
        case ArtShape::Ribbon: {
            // The depth of the notch in both ends. At 200 by 40 it is 14, from the height; at 60
            // by 40 the width limits it to 7.2, so the two notches of a short ribbon stay well
            // apart.
            const double n = std::min(r.height * 0.35, r.width * 0.12);
            const double cy = r.y + r.height / 2;
            return {{r.x, r.y},          {r.right(), r.y},
                    {r.right() - n, cy}, {r.right(), r.bottom()},
                    {r.x, r.bottom()},   {r.x + n, cy}};
        }
        case ArtShape::Gem:
            return gemOutline(r);
        case ArtShape::Arrow:
            return triangle(r, direction);
        case ArtShape::Gear:
            return gear(r, 8);
        case ArtShape::None:
            return {};
        default:  // RoundBox, Card, Plate
            return roundRect(r, radius);
    }
}

// Extra layers to draw over a shape already filled, fitted to the rectangle inside its edge.
// Shapes without a case get an empty list.
std::vector<Polygon> decorations(ArtShape shape, const Rectangle& inner, std::uint32_t fill,
                                 std::uint32_t fill2, std::uint32_t edge) {
    std::vector<Polygon> out;
    switch (shape) {
        case ArtShape::Coin: {
            // A rim inside the edge: a ring of the edge's shade, the face within.
            out.push_back(flat(ellipse(inset(inner, 0.13, 0.13)), mix(edge, fill, 0.35)));
            Polygon face = shaded(ellipse(inset(inner, 0.18, 0.18)), centreOf(inner),
                                  mix(fill, 0xffffff, 0.25), fill2);
            // Shading runs over the whole inner height, not just the face. With a height of 100
            // the face covers 18 to 82, so it shows neither end colour in full.
            face.y0 = inner.y, face.y1 = inner.bottom();
            out.push_back(face);
            break;
        }
        case ArtShape::Chip: {
            // Light stripes across the chip's side, clear of the rounded ends.
            const double w = inner.width, h = inner.height;
            const int stripes = 4;
            for (int i = 0; i < stripes; ++i) {
                // Stripes are spread over the straight part between the round ends, and w * 0.03
                // is half a stripe. For 120 by 40 that part runs from 20 to 100 and the stripe
                // centres fall at 30, 50, 70 and 90. When the width equals the height, they all
                // fall on one place.
                const double x = inner.x + h / 2 + (w - h) * (i + 0.5) / stripes - w * 0.03;
                out.push_back(
                    flat(roundRect({x, inner.y, w * 0.06, h}, 0), mix(fill, 0xffffff, 0.7)));
            }
            break;
        }
        case ArtShape::Gem: {
            // The table of the stone, lighter, and a facet line across it.
            const Rectangle t = inset(inner, 0.22, 0.0);
            // For a width of 100 the top edge runs from 28.72 to 71.28, inside the outline's flat
            // top of 25 to 75, and widens to 22 to 78 at the widest line.
            out.push_back(flat({{t.x + t.width * 0.12, inner.y},
                                {t.right() - t.width * 0.12, inner.y},
                                {t.right(), inner.y + inner.height * 0.34},
                                {t.x, inner.y + inner.height * 0.34}},
                               mix(fill, 0xffffff, 0.45)));
            // Shares its upper edge with the table and ends in the stone's lower tip.
            out.push_back(flat({{inner.x + inner.width * 0.5, inner.bottom()},
                                {t.x, inner.y + inner.height * 0.34},
                                {t.right(), inner.y + inner.height * 0.34}},
                               mix(fill2, 0xffffff, 0.2)));
            break;
        }
        case ArtShape::Plate: {
            // A faint white sheen over the upper part: 27 high for an inner height of 60, but
            // never more than 40. The margins are fixed distances, so the inner width has to be at
            // least 8.
            const double h = std::min(inner.height * 0.45, 40.0);
            out.push_back(flat(
                roundRect({inner.x + 4, inner.y + 2, inner.width - 8, h}, std::min(10.0, h / 2)),
                0xffffff, 0.10));
            break;
        }
        case ArtShape::Gear:
            out.push_back(flat(ellipse(inset(inner, 0.34, 0.34)), edge));
            break;
        default:
            break;
    }
    (void)fill2;
    return out;
}

std::vector<Polygon> icon(ArtIcon kind, const Rectangle& sq, std::uint32_t ink,
                          std::uint32_t ground) {
    std::vector<Polygon> out;
    const double s = std::min(sq.width, sq.height);
    const Point c = centreOf(sq);
    // The largest centred square, so that icons keep their proportions: a 60 by 40 area gives a 40
    // square that starts 10 from the left. The measures below are fractions of its side s.
    const Rectangle r{c.x - s / 2, c.y - s / 2, s, s};
    switch (kind) {
        case ArtIcon::Coin: {
            // Built from the rim inwards, with smaller shapes laid on larger ones. The colours are
            // fixed here; ink and ground are not used.
            out.push_back(flat(ellipse(r), 0x8a5a10));
            Polygon body = shaded(ellipse(inset(r, 0.07, 0.07)), c, 0xffe07a, 0xd09a28);
            // Body and face are both shaded over the full icon height, so their light runs in
            // step.
            body.y0 = r.y, body.y1 = r.bottom();
            out.push_back(body);
            out.push_back(flat(ellipse(inset(r, 0.22, 0.22)), 0xb07818));
            Polygon face = shaded(ellipse(inset(r, 0.27, 0.27)), c, 0xfff0a8, 0xe0a830);
            face.y0 = r.y, face.y1 = r.bottom();
            out.push_back(face);
            out.push_back(flat(star(inset(r, 0.34, 0.34), 4, 1.0, 0.35), 0xb07818));
            break;
        }
        case ArtIcon::Diamond: {
            // Less is taken from the width than from the height, which leaves a stone 0.92 s wide
            // and 0.76 s high.
            const Rectangle g = inset(r, 0.04, 0.12);
            out.push_back(flat(gemOutline(g), 0x145a7a));
            // The dark outline below stays visible as a rim around this smaller body.
            const Rectangle in = inset(g, 0.07, 0.07);
            Polygon body = shaded(gemOutline(in), centreOf(in), 0x9feeff, 0x2a9ed0);
            body.y0 = in.y, body.y1 = in.bottom();
            out.push_back(body);
            for (auto& p : decorations(ArtShape::Gem, in, 0x8ae6ff, 0x2a9ed0, 0x145a7a))
                out.push_back(p);
            break;
        }
        case ArtIcon::Gear:
            out.push_back(flat(gear(inset(r, 0.04, 0.04), 8), ink));
            // The hole is not cut out but painted in the ground colour, so ground has to match
            // what lies behind the icon. Clock and Question rely on it in the same way.
            out.push_back(flat(ellipse(inset(r, 0.36, 0.36)), ground));
            break;
        case ArtIcon::ArrowLeft:
        case ArtIcon::ArrowRight:
        case ArtIcon::ArrowUp:
        case ArtIcon::ArrowDown: {
            const bool across = kind == ArtIcon::ArrowLeft || kind == ArtIcon::ArrowRight;
            // A head and a shaft.
            Rectangle head =
                across ? Rectangle{kind == ArtIcon::ArrowLeft ? r.x + s * 0.1 : r.x + s * 0.45,
                                   r.y + s * 0.2, s * 0.45, s * 0.6}
                       : Rectangle{r.x + s * 0.2,
                                   kind == ArtIcon::ArrowUp ? r.y + s * 0.1 : r.y + s * 0.45,
                                   s * 0.6, s * 0.45};
            out.push_back(flat(triangle(head, kind), ink));
            // One shaft, from 0.3 to 0.7, serves both directions. The left head covers 0.1 to 0.55
            // and the right one 0.45 to 0.9, so the shaft's inner end is hidden in the head either
            // way.
            const Point a = across ? Point{r.x + s * 0.3, c.y} : Point{c.x, r.y + s * 0.3};
            const Point b = across ? Point{r.x + s * 0.7, c.y} : Point{c.x, r.y + s * 0.7};
            out.push_back(stroke(a, b, s * 0.16, ink));
            break;
        }
        case ArtIcon::Sparkle:
            out.push_back(flat(star(r, 4, 1.0, 0.22), ink));
            // A smaller, lighter star on the same centre makes the middle glow.
            out.push_back(flat(star(inset(r, 0.3, 0.3), 4, 1.0, 0.3), mix(ink, 0xffffff, 0.6)));
            break;
        case ArtIcon::Star:
            out.push_back(flat(star(r, 5, 1.0, 0.45), ink));
            break;
        case ArtIcon::Chest: {
            const Rectangle body{r.x + s * 0.06, r.y + s * 0.42, s * 0.88, s * 0.48};
            const Rectangle lid{r.x + s * 0.06, r.y + s * 0.16, s * 0.88, s * 0.3};
            // Lid first, then the body, which overlaps it by 0.04 s. The band in ink covers the
            // seam between them, and the lock goes over all three.
            out.push_back(flat(roundRect(lid, s * 0.12), 0x7a4a18));
            out.push_back(flat(roundRect(body, s * 0.04), 0x8e5a20));
            out.push_back(
                flat(roundRect({r.x + s * 0.06, r.y + s * 0.4, s * 0.88, s * 0.07}, 0), ink));
            out.push_back(flat(
                roundRect({c.x - s * 0.08, r.y + s * 0.34, s * 0.16, s * 0.22}, s * 0.03), ink));
            break;
        }
        case ArtIcon::Check:
            // The first stroke ends at 0.42 and the second starts at 0.36, at the same height; the
            // overlap fills the corner that two straight-cut ends would leave open.
            out.push_back(stroke({r.x + s * 0.15, r.y + s * 0.52}, {r.x + s * 0.42, r.y + s * 0.8},
                                 s * 0.16, ink));
            out.push_back(stroke({r.x + s * 0.36, r.y + s * 0.8}, {r.x + s * 0.86, r.y + s * 0.22},
                                 s * 0.16, ink));
            break;
        case ArtIcon::Cross:
            out.push_back(stroke({r.x + s * 0.2, r.y + s * 0.2},
                                 {r.right() - s * 0.2, r.bottom() - s * 0.2}, s * 0.16, ink));
            out.push_back(stroke({r.right() - s * 0.2, r.y + s * 0.2},
                                 {r.x + s * 0.2, r.bottom() - s * 0.2}, s * 0.16, ink));
            break;
        case ArtIcon::Clock:
            out.push_back(flat(ellipse(inset(r, 0.05, 0.05)), ink));
            // Leaves a ring of ink 0.09 s thick, the same as the hands drawn next.
            out.push_back(flat(ellipse(inset(r, 0.14, 0.14)), ground));
            out.push_back(stroke(c, {c.x, r.y + s * 0.26}, s * 0.09, ink));
            out.push_back(stroke(c, {r.x + s * 0.7, c.y}, s * 0.09, ink));
            break;
        case ArtIcon::Note:
            out.push_back(flat(ellipse({r.x + s * 0.18, r.y + s * 0.62, s * 0.32, s * 0.24}), ink));
            // The stem is centred at 0.46 and 0.08 wide, so its right edge at 0.5 lines up with
            // the right edge of the note's head.
            out.push_back(stroke({r.x + s * 0.46, r.y + s * 0.74}, {r.x + s * 0.46, r.y + s * 0.14},
                                 s * 0.08, ink));
            out.push_back(stroke({r.x + s * 0.44, r.y + s * 0.16}, {r.x + s * 0.78, r.y + s * 0.32},
                                 s * 0.1, ink));
            break;
        case ArtIcon::Speaker:
            // Box and cone in one outline, followed by two bars for the sound, the outer one
            // longer.
            out.push_back(flat({{r.x + s * 0.12, r.y + s * 0.38},
                                {r.x + s * 0.3, r.y + s * 0.38},
                                {r.x + s * 0.52, r.y + s * 0.16},
                                {r.x + s * 0.52, r.y + s * 0.84},
                                {r.x + s * 0.3, r.y + s * 0.62},
                                {r.x + s * 0.12, r.y + s * 0.62}},
                               ink));
            out.push_back(stroke({r.x + s * 0.66, r.y + s * 0.36}, {r.x + s * 0.66, r.y + s * 0.64},
                                 s * 0.07, ink));
            out.push_back(stroke({r.x + s * 0.8, r.y + s * 0.26}, {r.x + s * 0.8, r.y + s * 0.74},
                                 s * 0.07, ink));
            break;
        case ArtIcon::Question:
            out.push_back(flat(ellipse(inset(r, 0.05, 0.05)), ink));
            // Three strokes bend round to form the hook and a fourth is the stem. Some start
            // slightly before the previous one ends, which closes the joints, and the dot is a
            // separate ellipse.
            out.push_back(
                stroke({r.x + s * 0.36, r.y + s * 0.34}, {c.x, r.y + s * 0.22}, s * 0.1, ground));
            out.push_back(
                stroke({c.x, r.y + s * 0.22}, {r.x + s * 0.64, r.y + s * 0.36}, s * 0.1, ground));
            out.push_back(
                stroke({r.x + s * 0.64, r.y + s * 0.34}, {c.x, r.y + s * 0.55}, s * 0.1, ground));
            out.push_back(stroke({c.x, r.y + s * 0.52}, {c.x, r.y + s * 0.64}, s * 0.1, ground));
            out.push_back(
                flat(ellipse({c.x - s * 0.06, r.y + s * 0.7, s * 0.12, s * 0.12}), ground));
            break;
        case ArtIcon::None:
            // No layers: the caller gets an empty list.
            break;
    }
    return out;
}

}  // namespace plat::shapes
