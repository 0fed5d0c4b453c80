/*
 * Encrypts JSON text and then Base64-encodes it, and undoes the two steps in reverse; both
 * directions need the same key.
 */
#include "gameserver/Envelope.h"

#include "platform/net/Cipher.h"

namespace gs::envelope {

std::string seal(const std::string& key, const std::string& json) {
    return plat::base64Encode(plat::desEcbEncrypt(key, json));
}

std::optional<std::string> open(const std::string& key, const std::string& body) {
    auto bytes = plat::base64Decode(body);
    if (!bytes) return std::nullopt;
    return plat::desEcbDecrypt(key, *bytes);
}

}  // namespace gs::envelope
