#include "gameserver/Catalogue.h"

#include <algorithm>

namespace gs::catalogue {

std::int64_t nextExp(int level) {
    const std::int64_t l = std::clamp(level, 1, kMaxLevel);
    return 50 * l * (l + 1);
}

const std::vector<Table>& tables() {
    // Round one allows 3 antes, round two 6, so a match risks at most 10 antes: every
    // minimum covers that.
    static const std::vector<Table> list = {
        {1, "Harbour", 100, 3, 6, 1000, 60000, 10, 3, 10, 10, 10, 10, 10},
        {2, "Market", 500, 3, 6, 5000, 300000, 20, 6, 10, 10, 10, 10, 10},
        {3, "Garden", 1000, 3, 6, 10000, 600000, 30, 9, 10, 10, 10, 10, 10},
        {4, "Tower", 5000, 3, 6, 60000, 3000000, 40, 12, 10, 10, 10, 10, 10},
        {5, "Palace", 10000, 3, 6, 100000, 6000000, 50, 15, 10, 10, 10, 10, 10},
        {6, "Summit", 50000, 3, 6, 500000, 2000000000, 60, 18, 10, 10, 10, 10, 10},
    };
    return list;
}

const Table* table(int id) {
    const auto& list = tables();
    return id >= 1 && id <= static_cast<int>(list.size()) ? &list[id - 1] : nullptr;
}

const std::vector<Pack>& packs() {
    static const std::vector<Pack> list = {
        {"twd_60", 6, 3},    {"twd_150", 16, 8},     {"twd_300", 33, 17},
        {"twd_600", 70, 35}, {"twd_3000", 360, 180}, {"twd_10000", 1250, 625},
    };
    return list;
}

const Pack* pack(std::string_view productId) {
    for (const auto& p : packs()) {
        if (p.productId == productId) return &p;
    }
    return nullptr;
}

namespace {

// Values are built from integers and divided once, so they print as short decimals.
double skillValue(int skill, int level) {
    const int n = level - 1;
    switch (skill) {
        case 0:
            return 60 + 10 * n;  // bank capacity, minutes
        case 1:
            return 50 + 25 * n;  // bank pay, coins a minute
        case 2:
            return 50 + 10 * n;  // exchange critical chance, tenths of a percent
        case 3:
            return (20 + n) / 10.0;  // exchange critical multiplier
        case 4:
            return (10 + n) / 10.0;  // experience multiplier
        case 5:
            return 10 + 10 * n;  // coin-back share, tenths of a percent
        default:
            return (50 - n) / 1000.0;  // commission on a win, a fraction
    }
}

}  // namespace

SkillLevel skillLevel(int skill, int level) {
    const int l = std::clamp(level, 1, kSkillMaxLevel);
    const std::int64_t coin = l == 1 ? 0 : 1000LL * l * l;
    const int diamond = (l - 1) / 5;
    return {l, skillValue(std::clamp(skill, 0, kSkillCount - 1), l), coin, diamond};
}

SkillLevel nextSkillLevel(int skill, int level) {
    if (level >= kSkillMaxLevel) {
        SkillLevel top = skillLevel(skill, kSkillMaxLevel);
        top.coin = 0;
        top.diamond = 0;
        return top;
    }
    return skillLevel(skill, level + 1);
}

}  // namespace gs::catalogue

namespace gs::catalogue {

LevelReward levelReward(int level) {
    const int l = std::clamp(level, 1, kMaxLevel);
    return {500LL * l, l % 5 == 0 ? 5 : 1};
}

}  // namespace gs::catalogue
