#pragma once
#include <optional>
#include <string>

// The envelope's byte transforms: single DES in ECB mode with PKCS#5 padding, standard
// Base64 and hexadecimal. Strings carry raw bytes. Safe to call from several threads.
namespace plat {

// Throws std::invalid_argument when key8 is not exactly 8 bytes; std::runtime_error when
// the cipher can't be loaded at all.
std::string desEcbEncrypt(const std::string& key8, const std::string& plain);

// nullopt when the input is empty or not whole 8-byte blocks, or the padding is bad.
// Throws std::invalid_argument for a key that is not 8 bytes.
std::optional<std::string> desEcbDecrypt(const std::string& key8, const std::string& cipher);

// RFC 4648 standard alphabet with "=" padding, no line breaks.
std::string base64Encode(const std::string& bytes);
// Strict: length a multiple of 4, only the alphabet, at most two "=" at the very end, no
// whitespace, and the unused bits of the last group zero. nullopt otherwise.
std::optional<std::string> base64Decode(const std::string& text);

std::string hexEncode(const std::string& bytes, bool upper = false);
// Either case; nullopt for an odd length or a non-hex character.
std::optional<std::string> hexDecode(const std::string& text);

}  // namespace plat
