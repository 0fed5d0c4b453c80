/*
 * Splits UTF-8 text into code points with their byte positions in one forward pass.
 */
#include "platform/text/Utf8.h"

namespace plat {

std::vector<CodePoint> decodeUtf8(std::string_view s) {
    std::vector<CodePoint> out;
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xE2 >> 4 is 14, so 3 bytes. A stray continuation byte
        // such as 0x80 matches no case and gets 0.
        std::size_t len = b < 0x80         ? 1
                          : (b >> 5) == 6  ? 2
                          : (b >> 4) == 14 ? 3
                          : (b >> 3) == 30 ? 4
                                           : 0;
        char32_t v = 0xFFFD;
        bool ok = len > 0 && i + len <= s.size();
        if (ok) {
            v = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
            for (std::size_t k = 1; k < len; ++k) {
                auto c = static_cast<unsigned char>(s[i + k]);
                if ((c & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                v = (v << 6) | (c & 0x3F);
            }
        }
        if (!ok) {
            // Steps over one byte only, so the bytes after it are decoded afresh: E2 41 gives
            // U+FFFD, then 'A'.
            len = 1;
            v = 0xFFFD;
        }
        out.push_back({i, len, v});
        i += len;
    }
    return out;
}

}  // namespace plat
