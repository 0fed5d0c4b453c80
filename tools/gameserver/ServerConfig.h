#pragma once
#include <cstdint>
#include <string>

namespace gs {

// What the version check answers.
struct VersionNotice {
    std::string value;      // the current version, "x.y.z"
    std::string messageTw;  // shown when the client is older, for the language "tw"
    std::string messageEn;  // the same for every other language
    std::string url;        // where the update is found
};

struct ServerConfig {
    std::string cipherKey = "35716248";  // the local default the client also uses
    VersionNotice version;
    std::string iapPublicKey;
    std::int64_t tokenLifetimeSeconds = 7 * 24 * 3600;
    // The port of the client's "SERVER_URL", so that both agree without a flag; 0 = any.
    int settingsPort = 0;
    // Where the Graph stand-in is served: the path of the client's "FACEBOOK_GRAPH_URL".
    std::string graphPath = "/graph";
    // The scheme, host and port of that address. The Graph's page and picture addresses are
    // built from it, never from what a request says its host is.
    std::string graphOrigin = "http://127.0.0.1:8787";
    // The Graph stand-in approves a login for any of its users to whoever asks: it answers
    // requests that reached a loopback address only, unless this is set.
    bool graphBeyondLoopback = false;

    ServerConfig();
};

// Reads "CIPHER_KEY", the port of "SERVER_URL" and the Graph's address "FACEBOOK_GRAPH_URL"
// from a settings file into `config`. A missing or
// malformed file, or a key that is not 8 ASCII characters, throws std::runtime_error naming the
// file and the key.
void loadSettingsFile(const std::string& path, ServerConfig& config);

bool validCipherKey(const std::string& key);

// "scheme://host[:port]" with the port `port`.
std::string withPort(const std::string& origin, int port);

}  // namespace gs
