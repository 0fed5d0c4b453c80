#pragma once
#include <string>

namespace gs {

// 32 lower-case hexadecimal digits from the system's secure random source.
std::string newToken();
// What the store keeps of a token: its SHA-256, hexadecimal.
std::string tokenDigest(const std::string& token);

}  // namespace gs
