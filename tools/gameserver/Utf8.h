#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace gs {

// The code points of a UTF-8 text; none when it is not UTF-8 (a stray or missing
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF).
std::optional<std::u32string> utf8CodePoints(std::string_view text);

}  // namespace gs
