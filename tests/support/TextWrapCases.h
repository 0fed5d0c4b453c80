/*
 * A table of line-breaking cases for text layout tests, each giving a paragraph, its size and box,
 * and the lines expected from it. The widths follow from the size: at 24 a Chinese character takes
 * 24 and a Latin one 14.4, so a box of 244 holds ten of the first or sixteen of the second.
 */
#pragma once
#include <string>
#include <vector>

namespace wrapcases {

// Paragraphs, their size and box, and the lines they break into: the same headless and in
// the window, whose CJK font draws Chinese one em and Latin 0.6 em a character, as East
// Asian widths count them.
struct Case {
    const char* what;
    std::string text;
    double size;
    // Not all of this is free for text: at size 24 "one duel of" needs 158.4, yet the case with a
    // box of 160 breaks before "of".
    double boxWidth;
    // Spaces at a break are left out, so joining these lines does not rebuild an English text.
    std::vector<std::string> lines;
};

inline const std::vector<Case>& cases() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until the program ends.
    static const std::vector<Case> all = {
        {"Chinese breaks between characters, as late as fits",
         "本遊戲為娛樂性質之撲克對戰遊戲遊戲中之金幣鑽石",
         24,
         244,
         {"本遊戲為娛樂性質之撲", "克對戰遊戲遊戲中之金", "幣鑽石"}},
        {"\u3002 does not start a line: the character before it goes along",
         "一二三四五六七八九十。",
         24,
         244,
         {"一二三四五六七八九", "十。"}},
        {"\uff0c and \u300d do not start a line, \u300c does not end one",
         "他說：「今天天氣很好」，我們出去走走吧。",
         24,
         244,
         {"他說：「今天天氣很", "好」，我們出去走走", "吧。"}},
        {"an opening bracket goes to the next line with what it opens",
         "一二三四五六七八九「十」",
         24,
         244,
         {"一二三四五六七八九", "「十」"}},
        {"a numbered rule keeps its number with its text",
         "1. 本遊戲為娛樂性質之撲克對戰遊戲，遊戲中之金幣、鑽石及各項虛擬物品僅供遊戲內使用。",
         28,
         664,
         {"1. 本遊戲為娛樂性質之撲克對戰遊戲，遊戲中之金",
          "幣、鑽石及各項虛擬物品僅供遊戲內使用。"}},
        {"English breaks at spaces, which hang at the break",
         "Tick the box to agree to the rules of play before you sign up.",
         24,
         244,
         {"Tick the box to", "agree to the", "rules of play", "before you sign", "up."}},
        {"a hyphen is a break opportunity",
         "A one-on-one duel of draw poker",
         24,
         160,
         {"A one-on-", "one duel", "of draw", "poker"}},
        {"mixed Chinese and English break at both kinds of places",
         "每局勝利可得金幣與經驗值 EXP，連勝另有加成。",
         24,
         264,
         {"每局勝利可得金幣與經", "驗值 EXP，連勝另有加", "成。"}},
        {"a word longer than the line breaks between its characters",
         "Supercalifragilisticexpialidocious",
         24,
         244,
         {"Supercalifragili", "sticexpialidocio", "us"}},
        {"so does a long word of full-width letters",
         "ＱＵＥＮＢＯＰＯＫＥＲＤＵＥＬ",
         24,
         244,
         {"ＱＵＥＮＢＯＰＯＫＥ", "ＲＤＵＥＬ"}},
    };
    return all;
}

}  // namespace wrapcases
