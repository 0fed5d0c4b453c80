#pragma once
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace plat {
class Clip;
}

// What the rows of the two social lists do alike with their art.
class RowArt {
  public:
    RowArt() = delete;

    // The art's text field of that name shows text and takes no taps; nothing without it.
    static void fnSetText(const std::shared_ptr<plat::Clip>& art, const char* name,
                          const std::string& text);
    // Names the picture "picture", scales it to the row's height and sets it at (x, 0).
    static void fnFitPicture(plat::DisplayObject& picture, double rowHeight, double x);
};
