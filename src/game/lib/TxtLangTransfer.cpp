/*
 * Holds the app's texts as pairs of Chinese and English literals. Each method hands its pair to
 * pick, which asks DisplayLanguage on every call and returns one of them as a new string, so
 * nothing is cached here. Line breaks, trailing spaces and {0} marks are part of the texts and
 * reach the caller unchanged.
 */
#include "lib/TxtLangTransfer.h"

#include "lib/DisplayLanguage.h"

namespace {
// The order of arguments matters: Chinese first, English second. Whenever fnIsChinese is false,
// the English is used.
std::string pick(const char* tw, const char* en) {
    return DisplayLanguage::fnIsChinese() ? tw : en;
}
}  // namespace

std::string TxtLangTransfer::PRESS_SCRREN_START_GAME() {
    return pick("請任意點擊螢幕開始遊戲", "Press any screen to start game");
}
// The texts differ in more than language: the Chinese has three lines, also offers to start at
// once, and allows ten Chinese or English characters; the English has two lines and speaks of
// letters or numbers.
std::string TxtLangTransfer::INPUT_NICKNAME() {
    return pick("請輸入你的暱稱\n或按立即玩直接開始遊戲\n(限十個中文或英文字)",
                "Please enter a nickname.\nNo more than 10 English letters or numbers.");
}
std::string TxtLangTransfer::RECONNECT() {
    return pick("網路異常\n請確認網路流暢後再重新連線",
                "Please make sure the network smoothly, then re-try the connection again.");
}
std::string TxtLangTransfer::NICKNAME_ALREADY_USE() {
    return pick("此暱稱已被使用!", "This nickname is already in use!");
}
std::string TxtLangTransfer::NICKNAME_EXCEED_LIMIT() {
    return pick("超過限制長度!", "Exceed limit!");
}
std::string TxtLangTransfer::NICKNAME_ILLEGAL() {
    return pick("有非法字元請重新輸入!", "Invalid character!");
}
std::string TxtLangTransfer::REGULATION_UNCHECK() {
    return pick("未勾選遊戲管理規章同意書", "Management Regulations Unchecked");
}
std::string TxtLangTransfer::COIN_LIMIT() {
    return pick("財產限制:", "Coin Limit:");
}
// The trailing space, in both languages here and in the next two texts, separates a value joined
// on directly: "Min " and 500 make "Min 500".
std::string TxtLangTransfer::MIN_LIMIT() {
    return pick("最小 ", "Min ");
}
std::string TxtLangTransfer::MAX_LIMIT() {
    return pick("最大 ", "Max ");
}
std::string TxtLangTransfer::BASE_BET() {
    return pick("底注 ", "Bet ");
}
std::string TxtLangTransfer::OPEN_BET() {
    return pick("遊戲開始", "Game Start");
}
std::string TxtLangTransfer::PICK_TIME() {
    return pick("請點選出兩張要翻開的牌", "Please pick two cards open");
}
std::string TxtLangTransfer::FIRST_SECOND_BET_TIME() {
    return pick("請選擇加注、跟注或放棄", "Choice RAISE, CALL or FOLD");
}
// The range 0 to 3 is written out in both texts, so a change of the rule needs both edited.
std::string TxtLangTransfer::BUYING() {
    return pick("請選擇要換的牌，可選擇 0 ~ 3 張", "Pick from 0 to 3 card to change");
}
std::string TxtLangTransfer::CALL_DEAL() {
    return pick("賭注成立", "Call Deal");
}
std::string TxtLangTransfer::SEARCHING_ENEMY() {
    return pick("尋找對手中...", "Searching Enemy...");
}
std::string TxtLangTransfer::CONNECTING() {
    return pick("連接中...", "Connecting...");
}
std::string TxtLangTransfer::WIN() {
    return pick("勝", "W");
}
std::string TxtLangTransfer::LOSE() {
    return pick("負", "L");
}
std::string TxtLangTransfer::WIN_LOSE_RATE() {
    return pick("勝率", "Rate");
}
std::string TxtLangTransfer::IAP_DIAMOND_BONUS() {
    return pick("額外加贈鑽石(限購乙次)", "Bonus Diamonds(once)");
}
std::string TxtLangTransfer::USE() {
    return pick("使用", "Use");
}
std::string TxtLangTransfer::GAIN() {
    return pick("獲得", "Gain");
}
std::string TxtLangTransfer::CRITICAL() {
    return pick("爆擊", "Crit");
}
std::string TxtLangTransfer::COIN_OVER_MAX_LIMIT() {
    return pick("\n\n金幣數量高於房間最高限制。", "\n\nCoin over max limit.");
}
// A question in both languages, but the Chinese one names the page that trades diamonds for coins.
std::string TxtLangTransfer::COIN_NOT_ENOUGH() {
    return pick("金幣數量不足\n\n是否前往鑽石換取金幣頁面?",
                "Coin not enough. \n\nDo you want to gain some coins?");
}
std::string TxtLangTransfer::DIAMOND_NOT_ENOUGH() {
    return pick("鑽石數量不足\n\n是否前往儲值?",
                "Diamond not enough. \n\nDo you want to buy some diamonds?");
}
// The Chinese ends with a question after a blank line; the English is one statement without a line
// break.
std::string TxtLangTransfer::DIAMOND_EXCHANGE_COIN() {
    return pick("使用少量鑽石換取大量金幣！\n\n確定使用?",
                "Exchange a few diamonds for a large amount of coins!");
}
// One leading line break in Chinese, two in English, so the English starts one line lower.
std::string TxtLangTransfer::SKIIL_RAISE() {
    return pick("\n升級此技能?", "\n\nDo you want to raise this skill?");
}
std::string TxtLangTransfer::PLEASE_EXIT_TABLE() {
    return pick("\n哎呀!您的財產不符合房間限制條件，請重新選擇房間繼續遊玩",
                "\nOops ! Your property is not match the room restrictions, please reselect a room "
                "to play");
}
std::string TxtLangTransfer::GIVE_RATE() {
    return pick("如果覺得遊戲有趣，請給我們一個好評，謝謝您的支持喔！",
                "Like this game? Give us a comment！");
}
std::string TxtLangTransfer::LINE_SHARE() {
    return pick("邀請你來玩Tarnex，來一場謀略對決的最佳一對一撲克遊戲吧！",
                "Come to play Tarnex，the best tactics poker game!");
}
// The reward is spelled out in each text: 10 times 萬 (10000) in Chinese equals the 100000 in
// English.
std::string TxtLangTransfer::INVITE_FB_FRIEND() {
    return pick("邀請FB好友，只要好友加入遊戲\n每多一位就可以獲得10萬金幣喔！",
                "Invite FB friends , just friends to join the game \nEach one more friend you can "
                "get 100000 gold Oh !");
}
// {0} is returned as it stands for the caller to fill; the percent sign is already there, so 5
// gives "system charged 5% coins".
std::string TxtLangTransfer::SYSTEM_COMMISSION() {
    return pick("系統收取{0}%金幣", "system charged {0}% coins");
}
std::string TxtLangTransfer::EXIT_GAME() {
    return pick("\n離開遊戲?", "\nExit Game?");
}
std::string TxtLangTransfer::NEXT_REFRESH_TIME() {
    return pick("下次更新時間", "next refresh time");
}
// The English gives the unit, minutes; the Chinese speaks only of the longest total time.
std::string TxtLangTransfer::SKILL_01() {
    return pick("聚寶盆補幣最大總累積時間", "Maximum capacity(minutes) of Bank");
}
std::string TxtLangTransfer::SKILL_02() {
    return pick("聚寶盆每分鐘補幣的金額", "Save coin into bank per minute");
}
// This is the chance of the exchange bonus; SKILL_04 is the factor that bonus multiplies by.
std::string TxtLangTransfer::SKILL_03() {
    return pick("鑽石換金幣，獲得高額獎勵(爆擊)出現的機率",
                "Probability of gain bonus when exchange");
}
std::string TxtLangTransfer::SKILL_04() {
    return pick("鑽石換金幣，高額獎勵(爆擊)時相乘的倍率", "Multiple of gain bonus when exchange");
}
std::string TxtLangTransfer::SKILL_05() {
    return pick("每場遊戲結算時獲得的經驗值加成", "Multiple of exp gained when a game ends");
}
// The Chinese also says where the returned coins are collected.
std::string TxtLangTransfer::SKILL_06() {
    return pick("牌局落敗時，會返還部分金幣，可在返利金庫領取",
                "Back your coin(part of bet) when you lose");
}
std::string TxtLangTransfer::SKILL_07() {
    return pick("每局獲勝後系統抽成的金額%降低", "Reduce system comission when you win");
}
std::string TxtLangTransfer::MINUTE() {
    return pick("分", "minute");
}
// The Chinese labels name what is measured for 01 to 07: limit, coins, chance, factor, bonus,
// rebate and commission. The English is "Current" for all seven.
std::string TxtLangTransfer::SKILL_CURRENT_01() {
    return pick("目前上限", "Current");
}
std::string TxtLangTransfer::SKILL_CURRENT_02() {
    return pick("目前金幣", "Current");
}
std::string TxtLangTransfer::SKILL_CURRENT_03() {
    return pick("目前機率", "Current");
}
std::string TxtLangTransfer::SKILL_CURRENT_04() {
    return pick("目前倍率", "Current");
}
std::string TxtLangTransfer::SKILL_CURRENT_05() {
    return pick("目前加成", "Current");
}
std::string TxtLangTransfer::SKILL_CURRENT_06() {
    return pick("目前返例", "Current");
}
std::string TxtLangTransfer::SKILL_CURRENT_07() {
    return pick("目前抽成", "Current");
}
// As with the current labels, the seven share one English word and differ only in Chinese.
std::string TxtLangTransfer::SKILL_NEXT_01() {
    return pick("下一級上限", "Next");
}
std::string TxtLangTransfer::SKILL_NEXT_02() {
    return pick("下一級金幣", "Next");
}
std::string TxtLangTransfer::SKILL_NEXT_03() {
    return pick("下一級機率", "Next");
}
std::string TxtLangTransfer::SKILL_NEXT_04() {
    return pick("下一級倍率", "Next");
}
std::string TxtLangTransfer::SKILL_NEXT_05() {
    return pick("下一級加成", "Next");
}
std::string TxtLangTransfer::SKILL_NEXT_06() {
    return pick("下一級返例", "Next");
}
std::string TxtLangTransfer::SKILL_NEXT_07() {
    return pick("下一級抽成", "Next");
}
std::string TxtLangTransfer::ENEMY_LEAVE() {
    return pick("\n您的對手已經離開\n\n請重新尋找對手!", "\nEnemy leave\n\nPlease find next enemy");
}
std::string TxtLangTransfer::BET_AMOUNT() {
    return pick("壓注金額", "Bet Coin");
}
std::string TxtLangTransfer::SKIP_GAIN_COIN_CHECK() {
    return pick("跳過確認視窗", "Skip Check");
}
// {0} is the threshold, and the wording excludes it: 1000 reads as more than 1000. Only the
// English has a line break.
std::string TxtLangTransfer::COIN_BANK_WITHDRAWMIN() {
    return pick("大於{0}才可領取", "more than {0} can \ndraw");
}
std::string TxtLangTransfer::BANK_CANNOT_DRAW() {
    return pick("餘額不足，無法領取!", "Balance insufficient to \nreceive !");
}
