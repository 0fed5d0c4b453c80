/*
 * Checks the texts of the game in their Chinese and English versions. The language is one global
 * setting that is looked at on each read, so a test sets it, calls the readers and compares the
 * results with a table that holds both texts of each key. Further tests fix which language codes
 * count as Chinese and how the labels end that have a value put after them. The fixture puts the
 * global setting back after each test. The last test needs no language and only compares message
 * kinds with their names.
 */
#include <gtest/gtest.h>

#include <string>

#include "Enum/EnumMsg.h"
#include "GameConfig.h"
#include "lib/DisplayLanguage.h"
#include "lib/TxtLangTransfer.h"

namespace {

// One key with its reader and both expected texts. Texts with a {0} are listed with the mark still
// in them, because the readers take no argument and return the text unfilled.
struct TextRow {
    const char* key;
    // A function pointer and not a ready string: the text must be fetched anew under each
    // language, while the table itself is built only once.
    std::string (*read)();
    const char* tw;
    const char* en;
};

// Every key with its Chinese and English text.
const TextRow kTextTable[] = {
    {"PRESS_SCRREN_START_GAME", &TxtLangTransfer::PRESS_SCRREN_START_GAME, "請任意點擊螢幕開始遊戲",
     "Press any screen to start game"},
    {"INPUT_NICKNAME", &TxtLangTransfer::INPUT_NICKNAME,
     "請輸入你的暱稱\n或按立即玩直接開始遊戲\n(限十個中文或英文字)",
     "Please enter a nickname.\nNo more than 10 English letters or numbers."},
    {"RECONNECT", &TxtLangTransfer::RECONNECT, "網路異常\n請確認網路流暢後再重新連線",
     "Please make sure the network smoothly, then re-try the connection again."},
    {"NICKNAME_ALREADY_USE", &TxtLangTransfer::NICKNAME_ALREADY_USE, "此暱稱已被使用!",
     "This nickname is already in use!"},
    {"NICKNAME_EXCEED_LIMIT", &TxtLangTransfer::NICKNAME_EXCEED_LIMIT, "超過限制長度!",
     "Exceed limit!"},
    {"NICKNAME_ILLEGAL", &TxtLangTransfer::NICKNAME_ILLEGAL, "有非法字元請重新輸入!",
     "Invalid character!"},
    {"REGULATION_UNCHECK", &TxtLangTransfer::REGULATION_UNCHECK, "未勾選遊戲管理規章同意書",
     "Management Regulations Unchecked"},
    {"COIN_LIMIT", &TxtLangTransfer::COIN_LIMIT, "財產限制:", "Coin Limit:"},
    {"MIN_LIMIT", &TxtLangTransfer::MIN_LIMIT, "最小 ", "Min "},
    {"MAX_LIMIT", &TxtLangTransfer::MAX_LIMIT, "最大 ", "Max "},
    {"BASE_BET", &TxtLangTransfer::BASE_BET, "底注 ", "Bet "},
    {"OPEN_BET", &TxtLangTransfer::OPEN_BET, "遊戲開始", "Game Start"},
    {"PICK_TIME", &TxtLangTransfer::PICK_TIME, "請點選出兩張要翻開的牌",
     "Please pick two cards open"},
    {"FIRST_SECOND_BET_TIME", &TxtLangTransfer::FIRST_SECOND_BET_TIME, "請選擇加注、跟注或放棄",
     "Choice RAISE, CALL or FOLD"},
    {"BUYING", &TxtLangTransfer::BUYING, "請選擇要換的牌，可選擇 0 ~ 3 張",
     "Pick from 0 to 3 card to change"},
    {"CALL_DEAL", &TxtLangTransfer::CALL_DEAL, "賭注成立", "Call Deal"},
    {"SEARCHING_ENEMY", &TxtLangTransfer::SEARCHING_ENEMY, "尋找對手中...", "Searching Enemy..."},
    {"CONNECTING", &TxtLangTransfer::CONNECTING, "連接中...", "Connecting..."},
    {"WIN", &TxtLangTransfer::WIN, "勝", "W"},
    {"LOSE", &TxtLangTransfer::LOSE, "負", "L"},
    {"WIN_LOSE_RATE", &TxtLangTransfer::WIN_LOSE_RATE, "勝率", "Rate"},
    {"IAP_DIAMOND_BONUS", &TxtLangTransfer::IAP_DIAMOND_BONUS, "額外加贈鑽石(限購乙次)",
     "Bonus Diamonds(once)"},
    {"USE", &TxtLangTransfer::USE, "使用", "Use"},
    {"GAIN", &TxtLangTransfer::GAIN, "獲得", "Gain"},
    {"CRITICAL", &TxtLangTransfer::CRITICAL, "爆擊", "Crit"},
    {"COIN_OVER_MAX_LIMIT", &TxtLangTransfer::COIN_OVER_MAX_LIMIT, "\n\n金幣數量高於房間最高限制。",
     "\n\nCoin over max limit."},
    {"COIN_NOT_ENOUGH", &TxtLangTransfer::COIN_NOT_ENOUGH,
     "金幣數量不足\n\n是否前往鑽石換取金幣頁面?",
     "Coin not enough. \n\nDo you want to gain some coins?"},
    {"DIAMOND_NOT_ENOUGH", &TxtLangTransfer::DIAMOND_NOT_ENOUGH, "鑽石數量不足\n\n是否前往儲值?",
     "Diamond not enough. \n\nDo you want to buy some diamonds?"},
    {"DIAMOND_EXCHANGE_COIN", &TxtLangTransfer::DIAMOND_EXCHANGE_COIN,
     "使用少量鑽石換取大量金幣！\n\n確定使用?",
     "Exchange a few diamonds for a large amount of coins!"},
    {"SKIIL_RAISE", &TxtLangTransfer::SKIIL_RAISE, "\n升級此技能?",
     "\n\nDo you want to raise this skill?"},
    {"PLEASE_EXIT_TABLE", &TxtLangTransfer::PLEASE_EXIT_TABLE,
     "\n哎呀!您的財產不符合房間限制條件，請重新選擇房間繼續遊玩",
     "\nOops ! Your property is not match the room restrictions, please reselect a room to play"},
    {"GIVE_RATE", &TxtLangTransfer::GIVE_RATE,
     "如果覺得遊戲有趣，請給我們一個好評，謝謝您的支持喔！", "Like this game? Give us a comment！"},
    {"LINE_SHARE", &TxtLangTransfer::LINE_SHARE,
     "邀請你來玩Tarnex，來一場謀略對決的最佳一對一撲克遊戲吧！",
     "Come to play Tarnex，the best tactics poker game!"},
    {"INVITE_FB_FRIEND", &TxtLangTransfer::INVITE_FB_FRIEND,
     "邀請FB好友，只要好友加入遊戲\n每多一位就可以獲得10萬金幣喔！",
     "Invite FB friends , just friends to join the game \nEach one more friend you can get 100000 "
     "gold Oh !"},
    {"SYSTEM_COMMISSION", &TxtLangTransfer::SYSTEM_COMMISSION, "系統收取{0}%金幣",
     "system charged {0}% coins"},
    {"EXIT_GAME", &TxtLangTransfer::EXIT_GAME, "\n離開遊戲?", "\nExit Game?"},
    {"NEXT_REFRESH_TIME", &TxtLangTransfer::NEXT_REFRESH_TIME, "下次更新時間", "next refresh time"},
    {"SKILL_01", &TxtLangTransfer::SKILL_01, "聚寶盆補幣最大總累積時間",
     "Maximum capacity(minutes) of Bank"},
    {"SKILL_02", &TxtLangTransfer::SKILL_02, "聚寶盆每分鐘補幣的金額",
     "Save coin into bank per minute"},
    {"SKILL_03", &TxtLangTransfer::SKILL_03, "鑽石換金幣，獲得高額獎勵(爆擊)出現的機率",
     "Probability of gain bonus when exchange"},
    {"SKILL_04", &TxtLangTransfer::SKILL_04, "鑽石換金幣，高額獎勵(爆擊)時相乘的倍率",
     "Multiple of gain bonus when exchange"},
    {"SKILL_05", &TxtLangTransfer::SKILL_05, "每場遊戲結算時獲得的經驗值加成",
     "Multiple of exp gained when a game ends"},
    {"SKILL_06", &TxtLangTransfer::SKILL_06, "牌局落敗時，會返還部分金幣，可在返利金庫領取",
     "Back your coin(part of bet) when you lose"},
    {"SKILL_07", &TxtLangTransfer::SKILL_07, "每局獲勝後系統抽成的金額%降低",
     "Reduce system comission when you win"},
    {"MINUTE", &TxtLangTransfer::MINUTE, "分", "minute"},
    {"SKILL_CURRENT_01", &TxtLangTransfer::SKILL_CURRENT_01, "目前上限", "Current"},
    {"SKILL_CURRENT_02", &TxtLangTransfer::SKILL_CURRENT_02, "目前金幣", "Current"},
    {"SKILL_CURRENT_03", &TxtLangTransfer::SKILL_CURRENT_03, "目前機率", "Current"},
    {"SKILL_CURRENT_04", &TxtLangTransfer::SKILL_CURRENT_04, "目前倍率", "Current"},
    {"SKILL_CURRENT_05", &TxtLangTransfer::SKILL_CURRENT_05, "目前加成", "Current"},
    {"SKILL_CURRENT_06", &TxtLangTransfer::SKILL_CURRENT_06, "目前返例", "Current"},
    {"SKILL_CURRENT_07", &TxtLangTransfer::SKILL_CURRENT_07, "目前抽成", "Current"},
    {"SKILL_NEXT_01", &TxtLangTransfer::SKILL_NEXT_01, "下一級上限", "Next"},
    {"SKILL_NEXT_02", &TxtLangTransfer::SKILL_NEXT_02, "下一級金幣", "Next"},
    {"SKILL_NEXT_03", &TxtLangTransfer::SKILL_NEXT_03, "下一級機率", "Next"},
    {"SKILL_NEXT_04", &TxtLangTransfer::SKILL_NEXT_04, "下一級倍率", "Next"},
    {"SKILL_NEXT_05", &TxtLangTransfer::SKILL_NEXT_05, "下一級加成", "Next"},
    {"SKILL_NEXT_06", &TxtLangTransfer::SKILL_NEXT_06, "下一級返例", "Next"},
    {"SKILL_NEXT_07", &TxtLangTransfer::SKILL_NEXT_07, "下一級抽成", "Next"},
    {"ENEMY_LEAVE", &TxtLangTransfer::ENEMY_LEAVE, "\n您的對手已經離開\n\n請重新尋找對手!",
     "\nEnemy leave\n\nPlease find next enemy"},
    {"BET_AMOUNT", &TxtLangTransfer::BET_AMOUNT, "壓注金額", "Bet Coin"},
    {"SKIP_GAIN_COIN_CHECK", &TxtLangTransfer::SKIP_GAIN_COIN_CHECK, "跳過確認視窗", "Skip Check"},
    {"COIN_BANK_WITHDRAWMIN", &TxtLangTransfer::COIN_BANK_WITHDRAWMIN, "大於{0}才可領取",
     "more than {0} can \ndraw"},
    {"BANK_CANNOT_DRAW", &TxtLangTransfer::BANK_CANNOT_DRAW, "餘額不足，無法領取!",
     "Balance insufficient to \nreceive !"},
};
class TxtLangTransferTest : public ::testing::Test {
  protected:
    // The setting is a static shared with everything else in the test program, so without this the
    // language of one test would leak into the next.
    void TearDown() override { GameConfig::device_Language = saved_; }
    // Filled when the fixture object is built, which happens anew for each test and before its
    // body changes the setting.
    std::string saved_ = GameConfig::device_Language;
};

TEST_F(TxtLangTransferTest, TableHoldsSixtyFourKeys) {
    // Counts the rows of the table above, so adding or removing a row means changing this number
    // as well.
    EXPECT_EQ(std::size(kTextTable), 64u);
}

TEST_F(TxtLangTransferTest, ChineseDeviceLanguagesReadEveryKeyInChinese) {
    // These three codes are the whole of what counts as Chinese here. Note the lower-case region
    // in zh-hk, which differs from the other two.
    for (const char* lang : {"zh-TW", "zh-CN", "zh-hk"}) {
        GameConfig::device_Language = lang;
        // Checked before the texts, so a wrong language decision shows up by itself and not only
        // as a row of wrong texts.
        EXPECT_TRUE(DisplayLanguage::fnIsChinese()) << lang;
        // The reader returns a std::string, so the comparison is by content. The message names
        // both language and key, since one loop covers the whole table.
        for (const auto& row : kTextTable) EXPECT_EQ(row.read(), row.tw) << lang << " " << row.key;
    }
}

TEST_F(TxtLangTransferTest, EveryOtherDeviceLanguageReadsEveryKeyInEnglish) {
    // Near misses are listed on purpose. The match is exact and minds upper and lower case: zh-hk
    // is Chinese but zh-HK is not, and zh-TW is but zh-tw and ZH-TW are not. A bare zh, a longer
    // zh-Hant and an empty setting also fall back to English.
    for (const char* lang : {"en", "ja", "zh", "zh-HK", "zh-tw", "ZH-TW", "zh-Hant", "", "en-US"}) {
        GameConfig::device_Language = lang;
        EXPECT_FALSE(DisplayLanguage::fnIsChinese()) << lang;
        for (const auto& row : kTextTable) EXPECT_EQ(row.read(), row.en) << lang << " " << row.key;
    }
}

TEST_F(TxtLangTransferTest, LanguageIsTestedOnEveryRead) {
    GameConfig::device_Language = "en";
    // Held as a copy, so it keeps the English text after the setting has changed.
    const std::string before = TxtLangTransfer::OPEN_BET();
    GameConfig::device_Language = "zh-TW";
    EXPECT_EQ(before, "Game Start");
    // The same reader now gives the Chinese text, so nothing may be cached from the first read. A
    // caller that stores a text has to read it again after a change of language.
    EXPECT_EQ(TxtLangTransfer::OPEN_BET(), "遊戲開始");
}

TEST_F(TxtLangTransferTest, LimitLabelsEndInOneBlankAndCoinLimitInAColon) {
    for (const char* lang : {"zh-TW", "en"}) {
        GameConfig::device_Language = lang;
        // The list is built inside the outer loop, after the language has been set, so the three
        // labels are read again for each language.
        for (const std::string& label : {TxtLangTransfer::MIN_LIMIT(), TxtLangTransfer::MAX_LIMIT(),
                                         TxtLangTransfer::BASE_BET()}) {
            // Needed for the index two lines down: size() is unsigned, so with a single character
            // size() - 2 would wrap round to a huge number.
            ASSERT_GE(label.size(), 2u);
            EXPECT_EQ(label.back(), ' ') << lang;
            // Together with the line above this allows exactly one blank. In "Max " the last
            // character is a blank and the one before it is x; two blanks at the end would fail.
            EXPECT_NE(label[label.size() - 2], ' ') << lang;
        }
        // back() looks at one char, so the Chinese label must end in the plain colon too. A
        // full-width colon takes several bytes in UTF-8 and would fail.
        EXPECT_EQ(TxtLangTransfer::COIN_LIMIT().back(), ':') << lang;
    }
    // The loop ended with "en", so the English label is expected here; a change in the order of
    // the languages would break this line.
    EXPECT_EQ(TxtLangTransfer::MAX_LIMIT(), "Max ");
}

TEST(EnumMsgTest, KindsEqualTheirNames) {
    // Compares the characters and not the pointers, so the constants need not be the same object
    // as the literal, only spell the same name.
    EXPECT_STREQ(EnumMsg::MSG_TYPE_OK, "MSG_TYPE_OK");
    EXPECT_STREQ(EnumMsg::MSG_TYPE_YES_NO, "MSG_TYPE_YES_NO");
}

}  // namespace
