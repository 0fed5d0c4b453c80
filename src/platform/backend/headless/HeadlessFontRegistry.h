#pragma once
#include <optional>
#include <string>

#include "platform/text/QueuedFontRegistry.h"

namespace plat {

// Fonts without pixels: a load reads the file and checks that it holds a font face, and
// registration records the name. Notices come at the next poll().
class HeadlessFontRegistry : public QueuedFontRegistry {
  public:
    // Whether the bytes start as a TrueType, OpenType or collection file does.
    static bool looksLikeFont(const std::string& bytes);

  protected:
    std::optional<bool> probe(const std::string& path, std::string& reason) override;
};

}  // namespace plat
