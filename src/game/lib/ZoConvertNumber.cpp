/*
 * Draws a number as a row of glyph clips. The value becomes text, the text single characters, and
 * each character a frame number that selects the picture in the glyph clip. Layout runs from the
 * last character to the first, using the width built so far to place the next glyph.
 */
#include "lib/ZoConvertNumber.h"

#include <algorithm>
#include <cmath>

#include "lib/CoinValueTransfer.h"
#include "platform/core/NumberText.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"

std::vector<std::string> ZoConvertNumber::fnConvertValueToArray(double value, bool withCommas) {
    std::string text = plat::numberToString(value);
    if (withCommas) text = CoinValueTransfer::fnGroupThousands(text);
    std::vector<std::string> out;
    out.reserve(text.size());
    for (char c : text) out.emplace_back(1, c);
    return out;
}

int ZoConvertNumber::fnGlyphFrame(const std::string& ch) {
    if (ch.size() != 1) return 0;
    const char c = ch[0];
    if (c >= '1' && c <= '9') return c - '0';
    switch (c) {
        case '0':
            return 10;
        case '+':
            return 11;
        case '-':
            return 12;
        case ',':
            return 13;
        default:
            return 0;
    }
}

std::shared_ptr<plat::Container> ZoConvertNumber::fnConvertValueToUI(double value,
                                                                     const std::string& glyphClass,
                                                                     double gap, bool withSign,
                                                                     bool withCommas) {
    // Without a sign a negative shows its digits only, grouped as its absolute value.
    auto chars = fnConvertValueToArray(withSign ? value : std::fabs(value), withCommas);
    // Glyphs are placed from the right, so the last character comes first; the "+" appended
    // afterwards therefore ends up leftmost. Zero gets no sign.
    std::reverse(chars.begin(), chars.end());
    if (withSign && value > 0) chars.emplace_back("+");

    auto number = plat::create<plat::Container>();
    auto& art = *plat::platform().art;
    for (const auto& ch : chars) {
        const int frame = fnGlyphFrame(ch);
        if (frame == 0) continue;  // no glyph for it: never show an undefined frame
        auto glyph = art.createAs<plat::Clip>(glyphClass);
        glyph->setMouseEnabled(false);
        glyph->setMouseChildren(false);
        glyph->gotoAndStop(frame);
        // Measured before the new glyph is added, so it covers the glyphs already placed. With gap
        // 2 and digits 10 wide, they land at x = -2, -12, -22: the gap shifts the whole row and
        // does not separate digits.
        const double w = number->getBounds(number.get()).width;
        if (frame == 13) {
            // A comma ignores the gap and sits half its own width further right: at w = 30 and
            // width 4, x = -28.
            glyph->setX(-(w - glyph->width() / 2));
        } else {
            glyph->setX(-(gap + w));
        }
        glyph->setY(0);
        number->addChild(glyph);
    }
    return number;
}
