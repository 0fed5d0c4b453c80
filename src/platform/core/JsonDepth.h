#pragma once
#include <string_view>

namespace plat {

// nlohmann's parser is iterative but writing and freeing values recurse, so documents nested
// deeper than any reply or answer are refused before parsing.
constexpr int kMostJsonDepth = 256;

// No array or object of the text lies more than `most` levels deep (brackets inside
// strings do not count).
inline bool withinJsonDepth(std::string_view text, int most = kMostJsonDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > most) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// The text parsed without exceptions; discarded when it is not JSON or nests too deep.
template <class Json>
Json parseWithinDepth(std::string_view text) {
    if (!withinJsonDepth(text)) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

}  // namespace plat
