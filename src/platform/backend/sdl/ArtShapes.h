#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/ArtLook.h"
#include "platform/display/Geometry.h"

// The geometry of the catalogue's shapes and icons, as polygons in pixels: the renderer
// fills them, so every look is drawn from these few lines of code and no picture.
namespace plat::shapes {

// c moved towards `with` by t (0 none, 1 all the way).
std::uint32_t mix(std::uint32_t c, std::uint32_t with, double t);

// A polygon that is star-shaped about its centre, filled from `top` at y0 to `bottom` at y1.
struct Polygon {
    std::vector<Point> pts;
    Point centre;
    std::uint32_t top = 0, bottom = 0;
    double y0 = 0, y1 = 0;
    double alpha = 1;
};

// The outline of the shape in r. `radius` rounds the corners of boxes; `direction` points
// an arrow (ArrowUp, ArrowDown, ArrowLeft, ArrowRight; down otherwise).
std::vector<Point> outline(ArtShape shape, const Rectangle& r, double radius, ArtIcon direction);

// What a shape draws over its fill, in order: a coin's inner rim, a chip's stripes, a gem's
// facet, a plate's shine, a gear's hub.
std::vector<Polygon> decorations(ArtShape shape, const Rectangle& inner, std::uint32_t fill,
                                 std::uint32_t fill2, std::uint32_t edge);

// The icon in the square, in `ink` over a ground of `ground`.
std::vector<Polygon> icon(ArtIcon icon, const Rectangle& square, std::uint32_t ink,
                          std::uint32_t ground);

}  // namespace plat::shapes
