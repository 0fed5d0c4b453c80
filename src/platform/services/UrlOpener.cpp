#include "platform/services/UrlOpener.h"

#include <cctype>

namespace plat {

bool UrlOpener::isAllowed(const std::string& url) {
    if (url.size() > 4096) return false;
    std::string::size_type colon = url.find("://");
    if (colon == std::string::npos || colon + 3 >= url.size()) return false;
    std::string scheme = url.substr(0, colon);
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace plat
