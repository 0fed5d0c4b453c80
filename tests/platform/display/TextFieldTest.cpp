/*
 * Checks the text field's own arithmetic: how it breaks text into lines, how wide and high it
 * takes that text to be, and what it lets a user type. Widths are worked out from the font size
 * and not from a real font, so the expected numbers can be exact. Tables of cases build a new
 * field for each entry, so settings do not leak between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/TextField.h"

namespace {

using namespace plat;

TEST(TextField, MetricsCountCodePointsAndLines) {
    struct Case {
        const char* what;
        std::string text;
        bool wrap;
        double boxWidth;
        std::vector<std::string> lines;
    };
    // size 10: 6 units a Latin code point, 10 a Chinese one; box 64 leaves 60 inside the
    // gutters: 10 Latin or 6 Chinese a line.
    const Case cases[] = {
        {"one line", "Hello", false, 64, {"Hello"}},
        {"CJK counts code points, not bytes", "你好世界", false, 64, {"你好世界"}},
        {"\\n, \\r and \\r\\n all break", "a\nb\rc\r\nd", false, 64, {"a", "b", "c", "d"}},
        {"empty text is one empty line", "", false, 64, {""}},
        {"no wrap keeps long lines", "aaaa bbbb cccc", false, 64, {"aaaa bbbb cccc"}},
        {"wrap at the last space", "aaaa bbbb cccc", true, 64, {"aaaa bbbb", "cccc"}},
        {"wrap a word longer than the line", "abcdefghijklmno", true, 64, {"abcdefghij", "klmno"}},
        {"wrap CJK between characters",
         "一二三四五六七八九十甲乙",
         true,
         64,
         {"一二三四五六", "七八九十甲乙"}},
        {"space at the break is dropped", "aaaaaaaaaa bb", true, 64, {"aaaaaaaaaa", "bb"}},
        {"wrap honours hard breaks too", "aa\nbbbbbbbbbbbb", true, 64, {"aa", "bbbbbbbbbb", "bb"}},
    };
    // The word of 15 letters is 90 units wide against a room of 60, so it breaks after 10 letters.
    // The 12 Chinese characters need 120 and split six and six. In "aaaa bbbb cccc" the tenth
    // place is a space, and the break drops it.
    for (const auto& c : cases) {
        auto t = create<TextField>();
        TextFormat f;
        f.size = 10;
        t->setDefaultTextFormat(f);
        t->setWidth(c.boxWidth);
        t->setWordWrap(c.wrap);
        t->setText(c.text);
        EXPECT_EQ(t->lines(), c.lines) << c.what;
        EXPECT_EQ(t->numLines(), static_cast<int>(c.lines.size())) << c.what;
    }
}

TEST(TextField, WidthHeightAndAutoSize) {
    auto t = create<TextField>();
    TextFormat f;
    f.size = 20;
    f.leading = 5;
    t->setDefaultTextFormat(f);
    t->setText("abc\n你好世界");
    // The wider line counts: four Chinese characters at 20 are 80, while "abc" at 12 a letter is
    // only 36.
    EXPECT_DOUBLE_EQ(t->textWidth(), 4 * 20) << "Chinese is one em a character";
    // A line is 24 high at size 20, and the leading of 5 goes between the two lines, not after the
    // last: 53.
    EXPECT_DOUBLE_EQ(t->textHeight(), 2 * 24 + 5);
    EXPECT_DOUBLE_EQ(t->width(), 100) << "default box";

    t->setX(100);
    // The box shrinks to 80 plus 4 of gutter, 84. Keeping its centre at 150 moves x from 100 to
    // 108.
    t->setAutoSize(TextAutoSize::Center);
    EXPECT_DOUBLE_EQ(t->width(), 80 + 4);
    EXPECT_DOUBLE_EQ(t->height(), 53 + 4);
    EXPECT_DOUBLE_EQ(t->x(), 100 + (100 - 84) / 2.0) << "centre stays put";

    t->setAutoSize(TextAutoSize::None);
    // Auto size has to be off first for these sizes to be the box's own. A container given a width
    // changes its scale instead.
    t->setWidth(300);
    t->setHeight(40);
    EXPECT_DOUBLE_EQ(t->width(), 300);
    EXPECT_DOUBLE_EQ(t->height(), 40);
    EXPECT_DOUBLE_EQ(t->scaleX(), 1) << "a text box resizes, it does not scale";
}

TEST(TextField, FormatSurvivesNewText) {
    auto t = create<TextField>();
    TextFormat f;
    f.font = "Numbers";
    f.size = 30;
    // Set while the field is still empty, so the format must belong to the field and not only to
    // characters already there.
    t->setTextFormat(f);
    t->setText("123");
    EXPECT_EQ(t->textFormat().font, "Numbers");
}

TEST(TextField, TypingHonoursTypeRestrictAndMaxChars) {
    // An empty restrict lets any character through, and a limit of 0 means no limit.
    struct Case {
        const char* what;
        std::string restrict;
        int maxChars;
        std::string typed;
        std::string expect;
    };
    // A dash between two characters makes a range, so in "A-Za-z0-9" it does not allow the dash
    // itself, and "Ab 1!-z" loses its space, exclamation mark and dash. With a backslash before it
    // the dash stands for itself.
    const Case cases[] = {
        {"anything", "", 0, "Ab 1!", "Ab 1!"},
        {"ranges", "A-Za-z0-9", 0, "Ab 1!-z", "Ab1z"},
        {"caret refuses", "^0-9", 0, "a1b2", "ab"},
        {"escaped dash", "a\\-", 0, "a-b", "a-"},
        {"max chars counts code points", "", 3, "你好世界", "你好世"},
        {"no newline in single line", "", 0, "a\nb", "ab"},
    };
    for (const auto& c : cases) {
        auto t = create<TextField>();
        t->setType(TextFieldType::Input);
        t->setRestrict(c.restrict);
        t->setMaxChars(c.maxChars);
        int changes = 0;
        t->addEventListener(Event::CHANGE, Listener::fn([&](Event&) { ++changes; }));
        t->enterText(c.typed);
        EXPECT_EQ(t->text(), c.expect) << c.what;
        // The typed string goes in as one piece, so the field reports one change however many
        // characters it takes or refuses.
        EXPECT_EQ(changes, 1) << c.what;
    }
    auto dyn = create<TextField>();
    EXPECT_FALSE(dyn->enterText("x")) << "dynamic fields take no typing";
    auto in = create<TextField>();
    in->setType(TextFieldType::Input);
    // Code can set the text whatever the typing rules say. The last character takes three bytes in
    // UTF-8, and deleting has to remove all three to leave "a".
    in->setText("a你");
    EXPECT_TRUE(in->deleteLastChar());
    EXPECT_EQ(in->text(), "a");
}

}  // namespace
