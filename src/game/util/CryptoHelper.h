#pragma once
#include <optional>
#include <string>

// The envelope's cipher: JSON text <-> DES-ECB (PKCS#5) <-> Base64. Static only.
class CryptoHelper {
  public:
    static constexpr const char* ALGORITHM = "des-ecb";

    // Throws std::logic_error("This is static class!!").
    CryptoHelper();

    // Base64 of the cipher of the text's bytes. Throws std::invalid_argument when the key
    // is not 8 bytes.
    static std::string encrypt(const std::string& key, const std::string& text);
    // The plain text of a Base64 body; the empty body is the empty text. None when the body
    // is not strict Base64, not whole 8-byte blocks, or badly padded.
    static std::optional<std::string> decrypt(const std::string& key, const std::string& text);
};
