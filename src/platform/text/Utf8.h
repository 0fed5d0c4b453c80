#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace plat {

struct CodePoint {
    std::size_t offset;  // in bytes
    std::size_t length;  // in bytes
    char32_t value;
};

// The code points of UTF-8 text. Invalid bytes count as one U+FFFD each, so broken text
// still measures and edits.
std::vector<CodePoint> decodeUtf8(std::string_view s);

}  // namespace plat
