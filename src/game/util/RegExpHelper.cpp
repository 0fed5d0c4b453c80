/*
 * Splits UTF-8 text into code points and answers character questions from them. Everything rests
 * on decode(), which moves on by at least one byte even in invalid text, so the loops always end.
 */
#include "util/RegExpHelper.h"

namespace {

// Decodes one code point at i; advances i past it (one byte for an invalid sequence).
char32_t decode(const std::string& s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    std::size_t len = b0 >= 0xf0 ? 4 : b0 >= 0xe0 ? 3 : b0 >= 0xc0 ? 2 : 0;
    // A length of 0 marks a continuation byte, which can't start a sequence; lead bytes above 0xf4
    // would pass 0x10ffff. The size test keeps the reads below inside the text.
    if (len == 0 || b0 > 0xf4 || i + len > s.size()) {
        ++i;
        return U'\uFFFD';
    }
    // The mask keeps the lead byte's payload. For 0xE4 0xB8 0xAD it is 0x7f >> 3 = 0x0f, and cp
    // goes 0x4, 0x138, 0x4e2d.
    char32_t cp = b0 & (0x7f >> len);
    for (std::size_t k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xc0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (b & 0x3f);
    }
    static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values out of range: 0xC0 0x80 gives 0, below the
    // 0x80 that two bytes must reach.
    if (cp < least[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
        ++i;
        return U'\uFFFD';
    }
    i += len;
    return cp;
}

}  // namespace

std::vector<char32_t> RegExpHelper::codePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) out.push_back(decode(utf8, i));
    return out;
}

std::vector<std::string> RegExpHelper::characters(const std::string& utf8) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t start = i;
        decode(utf8, i);
        // Copies the source bytes, so an invalid byte stays as it was and the pieces join up to
        // the same text.
        out.push_back(utf8.substr(start, i - start));
    }
    return out;
}

bool RegExpHelper::matchChinese(const std::string& text) {
    for (char32_t c : codePoints(text)) {
        if (c >= 0x4e00 && c <= 0x9fa5) return true;
    }
    return false;
}

bool RegExpHelper::matchEnglish(const std::string& text) {
    for (char32_t c : codePoints(text)) {
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return true;
    }
    return false;
}

bool RegExpHelper::matchNumber(const std::string& text) {
    auto cps = codePoints(text);
    // Without this test the loop would let an empty text pass as a number.
    if (cps.empty()) return false;
    for (char32_t c : cps) {
        if (c < U'0' || c > U'9') return false;
    }
    return true;
}
