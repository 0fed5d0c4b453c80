#include "platform/backend/headless/HeadlessFontRegistry.h"

#include <fstream>

namespace plat {

bool HeadlessFontRegistry::looksLikeFont(const std::string& bytes) {
    if (bytes.size() < 12) return false;
    const std::string tag = bytes.substr(0, 4);
    return tag == std::string("\x00\x01\x00\x00", 4) || tag == "OTTO" || tag == "true" ||
           tag == "ttcf";
}

std::optional<bool> HeadlessFontRegistry::probe(const std::string& path, std::string& reason) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "cannot open " + path;
        return std::nullopt;
    }
    // The first bytes tell whether it is a font; the faces themselves are not needed.
    std::string head(12, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return looksLikeFont(head);
}

}  // namespace plat
