#pragma once
#include <string>

namespace plat {

// Opens an address in the device's browser or store app.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False when the address is refused (see isAllowed) or could not be handed on.
    virtual bool open(const std::string& url) = 0;

    // Only http://, https:// and market:// addresses, without spaces or control
    // characters: an address may come from the server.
    static bool isAllowed(const std::string& url);
};

}  // namespace plat
