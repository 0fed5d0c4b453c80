/*
 * Builds the server's settings in layers: the constructor fills in defaults, then a settings file
 * may overwrite the cipher key, the port and the Graph's address. An unreadable file, one that is
 * not a JSON object, or a bad key throws, whereas an address that is absent or not a string leaves
 * its defaults standing. The Graph's address is kept as a path and an origin, and withPort can put
 * another port into such an origin.
 */
#include "gameserver/ServerConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace gs {

ServerConfig::ServerConfig() {
#ifdef QUENBO_VERSION
    version.value = QUENBO_VERSION;  // the client built with this tree is current
#else
    version.value = "1.0.0";
#endif
    version.messageTw = "有新版本可以下載，請更新遊戲。";
    version.messageEn = "A new version is available. Please update the game.";
    version.url = "http://127.0.0.1/download";
    // Not a secret: the store's public half, which the client only hands to its purchase
    // wrapper. The local server checks receipts itself.
    iapPublicKey = "LOCAL-GAMESERVER-PUBLIC-KEY";
}

namespace {

// "http://host:port/..." -> port; 0 when the address names none.
int portOf(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return 0;
    const auto end = url.find('/', scheme + 3);
    const std::string authority = url.substr(scheme + 3, end - (scheme + 3));
    const auto colon = authority.rfind(':');
    // A ']' after the last colon means the colon is part of a bracketed IPv6 address such as
    // "[::1]", not the start of a port.
    if (colon == std::string::npos || authority.find(']', colon) != std::string::npos) return 0;
    int port = 0;
    for (char c : authority.substr(colon + 1)) {
        // Testing the value before adding a digit keeps it from overflowing: 99999 can still be
        // built, but a sixth digit returns 0, and the final range test turns 99999 itself into 0.
        if (c < '0' || c > '9' || port > 65535) return 0;
        port = port * 10 + (c - '0');
    }
    return port <= 65535 ? port : 0;
}

}  // namespace

std::string withPort(const std::string& origin, int port) {
    const auto scheme = origin.find("://");
    const std::size_t hostAt = scheme == std::string::npos ? 0 : scheme + 3;
    std::string out = origin;
    const auto colon = out.rfind(':');
    if (colon != std::string::npos && colon >= hostAt &&
        out.find(']', colon) == std::string::npos) {
        out.erase(colon);
    }
    return out + ":" + std::to_string(port);
}

bool validCipherKey(const std::string& key) {
    if (key.size() != 8) return false;
    for (unsigned char c : key) {
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

void loadSettingsFile(const std::string& path, ServerConfig& config) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("settings file " + path + " cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // Passing false turns parse exceptions off, so malformed text comes back as a discarded value
    // and gets the error below, which names the file.
    nlohmann::json settings = nlohmann::json::parse(text.str(), nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        throw std::runtime_error("settings file " + path + " is not a JSON object");
    }
    if (auto it = settings.find("CIPHER_KEY"); it != settings.end()) {
        if (!it->is_string() || !validCipherKey(it->get<std::string>())) {
            throw std::runtime_error("settings file " + path +
                                     ": CIPHER_KEY must be 8 ASCII characters");
        }
        config.cipherKey = it->get<std::string>();
    }
    if (auto it = settings.find("SERVER_URL"); it != settings.end() && it->is_string()) {
        config.settingsPort = portOf(it->get<std::string>());
    }
    if (auto it = settings.find("FACEBOOK_GRAPH_URL"); it != settings.end() && it->is_string()) {
        const std::string url = it->get<std::string>();
        const auto scheme = url.find("://");
        const auto slash = scheme == std::string::npos ? url.find('/') : url.find('/', scheme + 3);
        std::string path = slash == std::string::npos ? "" : url.substr(slash);
        if (auto q = path.find_first_of("?#"); q != std::string::npos) path.erase(q);
        while (!path.empty() && path.back() == '/') path.pop_back();
        // A Graph of its own host root would take every address; keep the default then.
        if (!path.empty()) config.graphPath = path;
        if (scheme != std::string::npos) {
            std::string origin = url.substr(0, slash);
            if (auto q = origin.find_first_of("?#"); q != std::string::npos) origin.erase(q);
            config.graphOrigin = origin;
        }
    }
}

}  // namespace gs
