#pragma once
#include <cstddef>
#include <string>

#include "gameserver/Envelope.h"
#include "gameserver/ServerConfig.h"

namespace e2e {

// A reply with its code 1 and a value nested far past what the client parses: freeing or
// writing it recursively would overflow the stack. Sealed as the server seals its replies.
inline std::string tooDeepReplyBody() {
    constexpr std::size_t kLevels = 100000;
    const std::string json =
        R"({"result":1,"deep":)" + std::string(kLevels, '[') + std::string(kLevels, ']') + "}";
    return gs::envelope::seal(gs::ServerConfig{}.cipherKey, json);
}

}  // namespace e2e
