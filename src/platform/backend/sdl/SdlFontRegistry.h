#pragma once
#include <optional>
#include <string>

#include "platform/text/QueuedFontRegistry.h"

namespace plat {

// Fonts for SDL_ttf: a load checks that SDL_ttf can open the file as a face, registration
// maps the format's font name to the file, and the renderer draws the name with that file.
// Notices come at the next poll().
class SdlFontRegistry : public QueuedFontRegistry {
  protected:
    std::optional<bool> probe(const std::string& path, std::string& reason) override;
};

}  // namespace plat
