#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/FontRegistry.h"

namespace plat {

// Fonts for SDL_ttf: a load checks that SDL_ttf can open the file as a face, registration
// maps the format's font name to the file, and the renderer draws the name with that file.
// Notices come at the next poll().
class SdlFontRegistry : public FontRegistry {
  public:
    std::shared_ptr<FontLoad> load(const std::string& path, FontLoadHandlers handlers) override;
    void registerFont(const std::shared_ptr<Font>& font) override;
    std::shared_ptr<Font> find(const std::string& fontName) const override;
    void poll() override;

  private:
    struct Pending {
        std::string path;
        FontLoadHandlers handlers;
        bool abandoned = false;
    };
    class Load;
    std::vector<std::shared_ptr<Pending>> pending_;
    std::map<std::string, std::shared_ptr<Font>> fonts_;
};

}  // namespace plat
