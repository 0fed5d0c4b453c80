/*
 * Walks the server's catalogue and checks rules that must survive a change of its numbers: each
 * skill step below the top has a price, and each level needs more experience than the one before.
 * A few skill values are also pinned to their exact text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "gameserver/Catalogue.h"

namespace cat = gs::catalogue;

namespace {

TEST(Catalogue, SkillLadderEndsAtTheTopWithNoPrice) {
    for (int skill = 0; skill < cat::kSkillCount; ++skill) {
        EXPECT_EQ(cat::nextSkillLevel(skill, cat::kSkillMaxLevel).coin, 0) << skill;
        EXPECT_EQ(cat::nextSkillLevel(skill, cat::kSkillMaxLevel).level, cat::kSkillMaxLevel);
        for (int level = 1; level < cat::kSkillMaxLevel; ++level) {
            const auto next = cat::nextSkillLevel(skill, level);
            EXPECT_EQ(next.level, level + 1);
            EXPECT_GT(next.coin, 0) << "only the top reads as priced 0";
        }
    }
}

TEST(Catalogue, SkillValuesAreShortDecimals) {
    // The client shows the value's shortest decimal text, so 2.3 must not be 2.3000000000000003.
    const std::pair<int, const char*> cases[] = {{3, "2.3"}, {4, "1.3"}, {6, "0.047"}};
    for (const auto& [skill, text] : cases) {
        // The JSON text is compared because comparing doubles with a tolerance would hide a
        // rounding tail.
        EXPECT_EQ(nlohmann::json(cat::skillLevel(skill, 4).value).dump(), text) << skill;
    }
}

TEST(Catalogue, LevelCurveRises) {
    // Stops one level early, since each level is compared with the next.
    for (int level = 1; level < cat::kMaxLevel; ++level) {
        EXPECT_LT(cat::nextExp(level), cat::nextExp(level + 1));
    }
}

}  // namespace
