/*
 * Encrypting turns the text into DES bytes and then Base64; decrypting takes the two steps in
 * reverse and ends early when the Base64 is bad.
 */
#include "util/CryptoHelper.h"

#include <stdexcept>

#include "platform/net/Cipher.h"

CryptoHelper::CryptoHelper() {
    throw std::logic_error("This is static class!!");
}

std::string CryptoHelper::encrypt(const std::string& key, const std::string& text) {
    return plat::base64Encode(plat::desEcbEncrypt(key, text));
}

std::optional<std::string> CryptoHelper::decrypt(const std::string& key, const std::string& text) {
    // Returns before the key is used, so an empty body succeeds with any key.
    if (text.empty()) return std::string();
    auto bytes = plat::base64Decode(text);
    if (!bytes) return std::nullopt;
    return plat::desEcbDecrypt(key, *bytes);
}
