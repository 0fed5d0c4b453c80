/*
 * Checks how locale names, settings and the running process become the facts that
 * SystemRuntimeFacts reports. The settings tests read the source tree's settings file as JSON,
 * overwrite one key and pass the result through fromJson and optionsFrom to the constructor, so
 * the other keys keep the file's values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Settings.h"
#include "platform/facts/SystemRuntimeFacts.h"

namespace {

using plat::SystemRuntimeFacts;

// What follows the dot or the @ has no influence. Only Chinese keeps its region, so zh_TW gives
// zh-TW but en_US gives en; names that carry no language fall back to en.
TEST(SystemRuntimeFacts, LocaleNamesBecomeTheGamesLanguageCodes) {
    struct Case {
        const char* locale;
        const char* code;
    } cases[] = {
        {"zh_TW.UTF-8", "zh-TW"},
        {"zh_CN.UTF-8", "zh-CN"},
        {"zh_HK", "zh-hk"},
        {"zh", "zh-CN"},
        {"en_US.UTF-8", "en"},
        {"fr_FR@euro", "fr"},
        {"C", "en"},
        {"POSIX", "en"},
        {"", "en"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SystemRuntimeFacts::languageOfLocale(c.locale), c.code) << c.locale;
    }
}

TEST(SystemRuntimeFacts, DevelopmentBuildIsTheBuildsDefaultUnlessTheSettingIsAFlag) {
    auto json = plat::Settings::readJson(plat::Settings::sourceTreeFile());
    // Null is neither true nor false, so the option stays empty and the build's default applies.
    json["DEV_BUILD"] = nullptr;
    EXPECT_FALSE(SystemRuntimeFacts::optionsFrom(*plat::Settings::fromJson(json))
                     .developmentBuild.has_value());
    EXPECT_EQ(SystemRuntimeFacts().developmentBuild(), QUENBO_DEV_BUILD_DEFAULT != 0);
    // One of the two values differs from the build's default, whichever that is.
    for (bool flag : {true, false}) {
        json["DEV_BUILD"] = flag;
        SystemRuntimeFacts facts(SystemRuntimeFacts::optionsFrom(*plat::Settings::fromJson(json)));
        EXPECT_EQ(facts.developmentBuild(), flag);
        facts.setDevelopmentBuild(!flag);
        EXPECT_EQ(facts.developmentBuild(), !flag);
    }
}

TEST(SystemRuntimeFacts, LanguageSettingTakesThePlaceOfTheLocale) {
    auto json = plat::Settings::readJson(plat::Settings::sourceTreeFile());
    json["LANGUAGE"] = "zh-TW";
    SystemRuntimeFacts facts(SystemRuntimeFacts::optionsFrom(*plat::Settings::fromJson(json)));
    EXPECT_EQ(facts.language(), "zh-TW");
}

TEST(SystemRuntimeFacts, FactsOfThisProcess) {
    SystemRuntimeFacts facts;
    EXPECT_EQ(facts.appVersion(), QUENBO_VERSION);
    EXPECT_EQ(facts.manufacturer().find("iOS"), std::string::npos);
    EXPECT_EQ(facts.manufacturer().find("Android"), std::string::npos);
    EXPECT_GT(facts.memoryInUse(), 0u);
    EXPECT_GT(facts.nowEpochMs(), 1600000000000);  // after 2020
    EXPECT_EQ(facts.randomBytes(32).size(), 32u);
    EXPECT_NE(facts.randomBytes(16), facts.randomBytes(16));
}

}  // namespace
