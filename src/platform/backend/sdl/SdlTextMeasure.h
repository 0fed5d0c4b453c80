#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/text/TextMeasure.h"

namespace plat {

class FontRegistry;
class SdlTextCache;

// Widths as the window's fonts lay text out, so that text fields break their lines where
// the drawn text needs it. Without a font it measures East Asian widths.
class SdlTextMeasure : public TextMeasure {
  public:
    SdlTextMeasure(SdlTextCache& text, std::shared_ptr<FontRegistry> fonts);
    double width(std::string_view utf8, const TextFormat& format, bool embedFonts) const override;
    // Text fields are measured and drawn in the monospaced face of the font.
    static constexpr bool kMonospaced = true;

    // The font file a format draws with: its registered font when embedded, else the
    // default font (the empty path).
    static std::string fontPath(const FontRegistry* fonts, const TextFormat& f, bool embedded);

  private:
    SdlTextCache& text_;
    std::shared_ptr<FontRegistry> fonts_;
    EastAsianWidthMeasure fallback_;
};

}  // namespace plat
