#include "platform/backend/sdl/SdlTextMeasure.h"

#include <utility>

#include "platform/backend/sdl/SdlTextCache.h"
#include "platform/text/FontRegistry.h"

namespace plat {

SdlTextMeasure::SdlTextMeasure(SdlTextCache& text, std::shared_ptr<FontRegistry> fonts)
    : text_(text), fonts_(std::move(fonts)) {}

double SdlTextMeasure::width(std::string_view utf8, const TextFormat& format,
                             bool embedFonts) const {
    const double ems = text_.ems(fontPath(fonts_.get(), format, embedFonts), format.bold,
                                 format.italic, std::string(utf8), kMonospaced);
    return ems < 0 ? fallback_.width(utf8, format, embedFonts) : ems * format.size;
}

std::string SdlTextMeasure::fontPath(const FontRegistry* fonts, const TextFormat& f,
                                     bool embedded) {
    if (embedded && !f.font.empty() && fonts) {
        if (auto font = fonts->find(f.font)) return font->path();
    }
    return "";
}

}  // namespace plat
