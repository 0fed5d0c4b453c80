#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/FontRegistry.h"

namespace plat {

// Fonts without pixels: a load reads the file and checks that it holds a font face, and
// registration records the name. Notices come at the next poll().
class HeadlessFontRegistry : public FontRegistry {
  public:
    std::shared_ptr<FontLoad> load(const std::string& path, FontLoadHandlers handlers) override;
    void registerFont(const std::shared_ptr<Font>& font) override;
    std::shared_ptr<Font> find(const std::string& fontName) const override;
    void poll() override;

    std::size_t pendingLoads() const;
    std::size_t registrations() const { return registrations_; }

    // Whether the bytes start as a TrueType, OpenType or collection file does.
    static bool looksLikeFont(const std::string& bytes);

  private:
    struct Pending {
        std::string path;
        FontLoadHandlers handlers;
        bool abandoned = false;
    };
    class Load;

    std::vector<std::shared_ptr<Pending>> pending_;
    std::map<std::string, std::shared_ptr<Font>> fonts_;
    std::size_t registrations_ = 0;
};

}  // namespace plat
