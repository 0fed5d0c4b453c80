#pragma once
#include <string>
#include <vector>

// Per-character tests of texts, on code points decoded from UTF-8. A byte that is not
// part of a valid UTF-8 sequence reads as U+FFFD, which no test accepts.
class RegExpHelper {
  public:
    RegExpHelper() = delete;

    // At least one ideograph U+4E00..U+9FA5.
    static bool matchChinese(const std::string& text);
    // At least one ASCII letter.
    static bool matchEnglish(const std::string& text);
    // One or more ASCII digits and nothing else.
    static bool matchNumber(const std::string& text);

    static std::vector<char32_t> codePoints(const std::string& utf8);
    // The text cut into its characters, each as its own UTF-8 text (an invalid byte alone).
    static std::vector<std::string> characters(const std::string& utf8);
};
