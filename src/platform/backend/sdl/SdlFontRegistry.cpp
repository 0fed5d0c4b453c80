/*
 * Tests a font file by opening its first face once: no value means no regular file, false means
 * SDL_ttf refused it.
 */
#include "platform/backend/sdl/SdlFontRegistry.h"

#include <SDL_ttf.h>

#include <filesystem>

namespace plat {

std::optional<bool> SdlFontRegistry::probe(const std::string& path, std::string& reason) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        reason = "cannot read " + path;
        return std::nullopt;
    }
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 12, 0);
    if (!f) return false;
    TTF_CloseFont(f);
    return true;
}

}  // namespace plat
