#pragma once
#include <optional>
#include <string>

// The Facebook application identifier and the Graph's base address, both settings.
class FacebookConfig {
  public:
    FacebookConfig() = delete;

    static std::string appID();
    // Where profile pictures and, on the desktop, the Graph itself are found; no trailing "/".
    static std::string graphURL();
    // The 120 x 120 Graph picture of a Facebook id; empty, so that nothing is loaded, for
    // an id that is absent, empty or not made of digits.
    static std::string pictureURL(const std::optional<std::string>& fbId);
};
