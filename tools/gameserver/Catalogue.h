#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// The server's fixed game data: what a new player starts with, the tables, the store packs,
// the level curve and the skill ladders. Every number the routes hand out comes from here.
namespace gs::catalogue {

// A new account.
inline constexpr std::int64_t kStartCoin = 50000;
inline constexpr std::int64_t kStartDiamond = 10;
inline constexpr int kStartLevel = 1;
inline constexpr std::int64_t kStartExp = 0;
inline constexpr int kStartSkillLevel = 1;

// Coins one diamond buys at the exchange.
inline constexpr int kCoinsPerDiamond = 1000;

inline constexpr int kMaxLevel = 99;
// Experience that completes `level`; a player's experience counts from 0 in each level.
std::int64_t nextExp(int level);

struct Table {
    int id;
    std::string_view name;
    std::int64_t bet;
    int maxRatio1;
    int maxRatio2;
    std::int64_t limitMin;
    std::int64_t limitMax;
    int expWin;
    int expLose;
    int timePick;
    int time1stBet;
    int timeBuying;
    int time2ndBet;
    int timeResult;
};

// Ordered by id, id = position + 1, as the lobby expects.
const std::vector<Table>& tables();
const Table* table(int id);

struct Pack {
    std::string_view productId;
    int diamond;  // diamonds the pack gives
    int bonus;    // extra diamonds on the first purchase of the pack
};
// The packs on sale.
const std::vector<Pack>& packs();
const Pack* pack(std::string_view productId);

// Seven skills, levels 1 to kSkillMaxLevel.
inline constexpr int kSkillCount = 7;
inline constexpr int kSkillMaxLevel = 20;

struct SkillLevel {
    int level;
    double value;       // the skill's effect at this level
    std::int64_t coin;  // coins the raise to this level costs
    int diamond;        // diamonds it costs
};

// One level of one skill; levels are clamped to 1..kSkillMaxLevel.
SkillLevel skillLevel(int skill, int level);
// The level after `level`; past the top it repeats the top level priced 0, which the client
// reads as "top reached".
SkillLevel nextSkillLevel(int skill, int level);

}  // namespace gs::catalogue

namespace gs::catalogue {

// What reaching a level gives.
struct LevelReward {
    std::int64_t coin;
    int diamond;
};
LevelReward levelReward(int level);

}  // namespace gs::catalogue
