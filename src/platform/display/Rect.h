#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/DisplayObject.h"

namespace plat {

// A filled vector rectangle from (0, 0) to (width, height) in its own space. Its fill
// alpha changes only the look: an invisible fill (fillAlpha 0) still takes taps, which is
// how shields and hit areas are made.
class Rect : public DisplayObject {
  public:
    Rect() = default;
    Rect(double w, double h, std::uint32_t fillColor = 0x000000, double fillAlpha = 1)
        : w_(w), h_(h), fillColor_(fillColor), fillAlpha_(fillAlpha) {}

    const char* kind() const override { return "Rect"; }

    double boxWidth() const { return w_; }
    double boxHeight() const { return h_; }
    void setSize(double w, double h) { changeTo(w_, w), changeTo(h_, h); }
    void setWidth(double w) override;
    void setHeight(double h) override;

    std::uint32_t fillColor() const { return fillColor_; }
    void setFillColor(std::uint32_t c) { changeTo(fillColor_, c); }
    double fillAlpha() const { return fillAlpha_; }
    void setFillAlpha(double a) { changeTo(fillAlpha_, a < 0 ? 0 : (a > 1 ? 1 : a)); }

    Rectangle contentBounds() const override { return {0, 0, w_, h_}; }

  private:
    double w_ = 0, h_ = 0;
    std::uint32_t fillColor_ = 0x000000;
    double fillAlpha_ = 1;
};

using RectPtr = std::shared_ptr<Rect>;

}  // namespace plat
