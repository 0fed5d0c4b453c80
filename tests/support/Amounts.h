#pragma once
#include <array>
#include <cmath>
#include <cstdint>

#include "gameserver/Catalogue.h"

// What the game's rules pay, worked out apart from the server's code: from the two piles of
// a duel (ante included), the table, and the skill ladders read as whole numbers (per mille,
// tenths), so that a test's figure is integer arithmetic on what it saw.
namespace testing_support::amounts {

using Levels = std::array<int, gs::catalogue::kSkillCount>;

// A skill's value at a level, scaled to a whole number (the ladders are short decimals).
inline std::int64_t scaled(int skill, int level, double scale) {
    return std::llround(gs::catalogue::skillLevel(skill, level).value * scale);
}

enum class Outcome { Win, Lose };

struct Settlement {
    std::int64_t winlose = 0;   // the coins the result shows: won, or the own pile lost
    std::int64_t coinBack = 0;  // what a loss puts into the vault
    std::int64_t exp = 0;       // experience gained
    // The coins after the settlement less those after the ante (the ante was taken when the
    // match opened, the bets as the rounds were reported).
    std::int64_t gainSinceAnte = 0;
};

inline Settlement settle(Outcome outcome, std::int64_t own, std::int64_t theirs,
                         const gs::catalogue::Table& table, const Levels& skills) {
    Settlement s;
    const std::int64_t bets = own - table.bet;
    switch (outcome) {
        case Outcome::Win: {
            // Commission on the opponent's pile, skill 6 as a fraction: per mille here.
            const std::int64_t perMille = scaled(6, skills[6], 1000);
            s.winlose = theirs - theirs * perMille / 1000;
            s.gainSinceAnte = -bets + own + s.winlose;
            break;
        }
        case Outcome::Lose:
            // Skill 5 in tenths of a percent of the lost pile, cut down to whole coins.
            s.coinBack = own * scaled(5, skills[5], 1) / 1000;
            s.winlose = -own;
            s.gainSinceAnte = -bets;
            break;
    }
    // Skill 4 multiplies the table's experience; in tenths, rounded half up.
    const std::int64_t base = outcome == Outcome::Win ? table.expWin : table.expLose;
    s.exp = (base * scaled(4, skills[4], 10) + 5) / 10;
    return s;
}

// Coins an exchange of diamonds pays, with or without the critical multiplier (skill 3).
inline std::int64_t exchangeCoins(std::int64_t diamonds, bool critical, const Levels& skills) {
    const std::int64_t coins = diamonds * gs::catalogue::kCoinsPerDiamond;
    return critical ? coins * scaled(3, skills[3], 10) / 10 : coins;
}

// Coins the bank holds after this many seconds: whole minutes up to its capacity (skill 0,
// minutes) at its pay (skill 1, coins a minute).
inline std::int64_t bankCoins(std::int64_t seconds, const Levels& skills) {
    const std::int64_t minutes = seconds / 60;
    const std::int64_t capacity = scaled(0, skills[0], 1);
    return (minutes < capacity ? minutes : capacity) * scaled(1, skills[1], 1);
}

}  // namespace testing_support::amounts
