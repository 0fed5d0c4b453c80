/*
 * Checks line wrapping from two sides: through a word-wrapping TextField, whose lines must match
 * the shared cases and fit its width, and directly through LineBreaker::lines with a width
 * callback. The direct cases rest on fixed widths per character, which the last test pins: 0.6 of
 * the size for Latin, 1 for Chinese, 0 for a combining mark, a zero-width space or a newline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "platform/text/LineBreaker.h"
#include "platform/text/TextMeasure.h"
#include "support/TextWrapCases.h"

namespace {

using namespace plat;

TEST(LineBreaker, WrapsByTheUnicodeRulesWithEastAsianWidths) {
    for (const auto& c : wrapcases::cases()) {
        auto t = create<TextField>();
        TextFormat f;
        f.size = c.size;
        t->setDefaultTextFormat(f);
        t->setWidth(c.boxWidth);
        t->setWordWrap(true);
        t->setText(c.text);
        EXPECT_EQ(t->lines(), c.lines) << c.what;
        for (const auto& line : t->lines()) {
            // Measured again with the same format as the field, so a line that matches the table
            // but is too wide still fails. The room for text is the box width less 4.
            EXPECT_LE(TextMeasure::current().width(line, f, false), c.boxWidth - 4) << c.what;
        }
    }
}

TEST(LineBreaker, EdgesOfTheLine) {
    struct Case {
        const char* what;
        std::string text;
        double room;  // at size 10: Latin 6 a character, Chinese 10
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"no room given: no wrapping", "aaaa bbbb cccc", 0, {"aaaa bbbb cccc"}},
        {"a run of spaces hangs at the break", "aaaa     bbbb", 24, {"aaaa", "bbbb"}},
        {"exactly full fits", "aaaa bbbb", 54, {"aaaa bbbb"}},
        {"a character wider than the room still goes, one a line", "一二", 5, {"一", "二"}},
        {"a long word then more words", "abcdefghijkl mn", 36, {"abcdef", "ghijkl", "mn"}},
        {"a trailing space of the last line stays (the caret follows it)", "ab ", 60, {"ab "}},
        {"a line separator breaks", "ab\u2028cd", 60, {"ab", "cd"}},
        {"hard breaks keep empty lines", "a\n\nb", 60, {"a", "", "b"}},
        {"invalid bytes measure and break as characters", "ab\xff\xfe", 12, {"ab", "\xff\xfe"}},
    };
    // Named outright instead of taking TextMeasure::current(), so the rooms in the table stay
    // true: "aaaa bbbb" is 9 characters of 6, exactly 54, and a room of 12 holds two characters,
    // which pushes the two invalid bytes to a line of their own.
    const EastAsianWidthMeasure eaw;
    TextFormat f;
    f.size = 10;
    auto width = [&](std::string_view s) { return eaw.width(s, f, false); };
    for (const auto& c : cases) {
        EXPECT_EQ(LineBreaker::lines(c.text, c.room, width), c.lines) << c.what;
    }
}

TEST(EastAsianWidth, WideFullWidthNarrowAndZero) {
    struct Case {
        char32_t cp;
        double ems;
    };
    const Case cases[] = {
        {U'a', 0.6},        {U' ', 0.6},        {U'1', 0.6},    {U'\u201c', 0.6}, {U'\u2026', 0.6},
        {U'\u00e9', 0.6},   {U'\u00b7', 0.6},   {U'\u4e2d', 1}, {U'\u3002', 1},   {U'\uff0c', 1},
        {U'\u300d', 1},     {U'\uff21', 1},     {U'\uac00', 1}, {U'\u3042', 1},   {U'\u2660', 1},
        {U'\U00020000', 1}, {U'\U0001F600', 1}, {U'\u0301', 0}, {U'\u200b', 0},   {U'\n', 0},
    };
    for (const auto& c : cases) {
        // Widths are in units of the text size, so 0.6 at size 10 gives the 6 used above.
        EXPECT_EQ(EastAsianWidthMeasure::ems(c.cp), c.ems) << std::hex << unsigned(c.cp);
    }
}

}  // namespace
