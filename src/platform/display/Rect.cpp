#include "platform/display/Rect.h"

namespace plat {

// The rectangle resizes rather than scales, so its fill stays a plain box.
void Rect::setWidth(double w) {
    changeTo(w_, scaleX() != 0 ? w / scaleX() : w);
}
void Rect::setHeight(double h) {
    changeTo(h_, scaleY() != 0 ? h / scaleY() : h);
}

}  // namespace plat
