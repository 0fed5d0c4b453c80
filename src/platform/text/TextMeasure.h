#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/display/TextFormat.h"

namespace plat {

// How wide a run of text is, in design units at the format's size. Text fields lay out
// their lines by the measure installed now: East Asian widths unless a backend with fonts
// installs its own, so that lines break where its fonts need them to.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    // One run without line breaks; embedFonts says whether the format's font is used.
    virtual double width(std::string_view utf8, const TextFormat& format,
                         bool embedFonts) const = 0;

    static const TextMeasure& current();
    // Null puts East Asian widths back. Every text field lays out again.
    static void install(std::shared_ptr<const TextMeasure> measure);
    // Fonts were registered: widths by font may have changed.
    static void fontsChanged();
    // Changes with every install and font change, so laid-out lines know when they are stale.
    static std::uint64_t generation();
};

// The measure without fonts: wide and full-width characters (and the ambiguous ones the CJK
// font draws full-width: arrows, circled numbers, card suits and other symbols) are one em,
// combining marks and zero-width characters nothing, everything else half-width. Half-width
// is 0.6 em, as the desktop's CJK font draws it in its monospaced face.
class EastAsianWidthMeasure : public TextMeasure {
  public:
    static constexpr double kWide = 1.0;
    static constexpr double kNarrow = 0.6;

    double width(std::string_view utf8, const TextFormat& format, bool embedFonts) const override;
    // Width of one code point in ems.
    static double ems(char32_t cp);
};

}  // namespace plat
