#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/FontRegistry.h"

namespace plat {

// The part of a font registry that every backend shares: loads wait in a queue until the
// next poll(), which reads each file and reports it; registration maps the format's font
// name to the font. A backend says only how a file is checked for a font face.
class QueuedFontRegistry : public FontRegistry {
  public:
    std::shared_ptr<FontLoad> load(const std::string& path, FontLoadHandlers handlers) override;
    void registerFont(const std::shared_ptr<Font>& font) override;
    std::shared_ptr<Font> find(const std::string& fontName) const override;
    void poll() override;

    // Loads still waiting for their notice (abandoned ones not counted).
    std::size_t pendingLoads() const;
    std::size_t registrations() const { return registrations_; }

  protected:
    // Whether the file at path holds a font face; none, with the reason, when it can't be
    // read.
    virtual std::optional<bool> probe(const std::string& path, std::string& reason) = 0;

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
