#pragma once
#include <memory>
#include <string>
#include <vector>

namespace plat {
class Container;
}

// Numbers drawn from digit art: one glyph clip per character. A glyph class is an art
// symbol whose frames 1..9 are the digits 1..9, 10 is "0", 11 "+", 12 "-" and 13 ",".
class ZoConvertNumber {
  public:
    ZoConvertNumber() = delete;

    // The characters of the value's decimal text, left to right. With commas the digits
    // before the point are grouped in thousands; a sign stays in front of the groups.
    static std::vector<std::string> fnConvertValueToArray(double value, bool withCommas);

    // A new container with one glyph per character, growing leftwards from its origin (the
    // rightmost glyph at x = -gap). With sign, positives get a "+" and negatives keep their
    // "-"; without, a negative is drawn as its absolute value. Characters the glyph art
    // has no frame for (a point, "NaN") are left out.
    static std::shared_ptr<plat::Container> fnConvertValueToUI(double value,
                                                               const std::string& glyphClass,
                                                               double gap, bool withSign,
                                                               bool withCommas);

    // The glyph frame of a character; 0 when the art has none.
    static int fnGlyphFrame(const std::string& ch);
};
