/*
 * Checks the game's static configuration: how language codes and device facts map to the names the
 * server expects, and what setting the identifier, the player record or the settings causes. The
 * state is static and outlives a single test, so the fixture resets it both before and after each
 * one. Tests write a field, a platform fact or a settings value, then read the result back through
 * GameConfig or EnumURL.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Enum/EnumURL.h"
#include "GameConfig.h"
#include "event/GameEvent.h"
#include "game/util/FoundationPlatform.h"
#include "model/PlayerRecord.h"
#include "util/EventManager.h"

namespace {

class GameConfigTest : public foundation_test::FoundationPlatform {
  protected:
    // The base fixture is set up before the reset and torn down after it, so both resets run while
    // its platform stands.
    void SetUp() override {
        FoundationPlatform::SetUp();
        GameConfig::fnResetForTest();
    }
    void TearDown() override {
        GameConfig::fnResetForTest();
        FoundationPlatform::TearDown();
    }
};

// It derives from plat::Object so that plat::bind can tie the handler to an instance.
struct Counter : plat::Object {
    int n = 0;
    void on(plat::Event&) { ++n; }
};

TEST_F(GameConfigTest, ServerLanguageIsChineseOnlyForTheExactCodes) {
    // Matching is case-sensitive: "zh-hk" gives "tw" while "zh-HK" falls through to "en", as do
    // unknown codes and the empty one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"en", "en"},    {"zh-TW", "tw"}, {"zh-CN", "tw"}, {"zh-hk", "tw"},
        {"zh-tw", "en"}, {"zh-HK", "en"}, {"fr", "en"},    {"", "en"},
    };
    for (const auto& [code, expect] : cases) {
        GameConfig::device_Language = code;
        EXPECT_EQ(GameConfig::server_Language(), expect) << code;
    }
}

TEST_F(GameConfigTest, DeviceNameFollowsBuildThenManufacturer) {
    struct Case {
        bool dev;
        const char* maker;
        const char* expect;
    };
    // The development flag outranks the maker's text, so "iOS device" still gives "ANDROID" with
    // it on. "iOS" is the fallback and needs no match, as "Headless Linux" shows.
    for (const auto& c :
         {Case{false, "Android phone", "ANDROID"}, Case{false, "iOS device", "iOS"},
          Case{true, "iOS device", "ANDROID"}, Case{false, "Headless Linux", "iOS"}}) {
        facts->development = c.dev;
        facts->manufacturerText = c.maker;
        EXPECT_EQ(GameConfig::DEVICE(), c.expect) << c.maker << (c.dev ? " (development)" : "");
    }
}

TEST_F(GameConfigTest, SettingTheIdentifierWritesTheStoreEvenWhenUnchanged) {
    auto store = storage->store("LocalSave");
    GameConfig::UUID("0123456789ABCDEF");
    // Counting from after the first set isolates the second, which stores an equal value and must
    // still add one write.
    const int writes = store->writes();
    GameConfig::UUID("0123456789ABCDEF");
    EXPECT_EQ(store->writes(), writes + 1);
    EXPECT_EQ(store->get("UUID")->text(), "0123456789ABCDEF");
    EXPECT_EQ(GameConfig::UUID(), "0123456789ABCDEF");
}

TEST_F(GameConfigTest, EverySetOfThePlayerRecordIsAnnounced) {
    auto counter = plat::create<Counter>();
    EventManager::instance().register_(GameEvent::GAME_PLAYER_RECORD_CHANGE,
                                       plat::bind(counter.get(), &Counter::on));
    auto record = std::make_shared<PlayerRecord>();
    GameConfig::game_playerRecord(record);
    // The same pointer again, then null, must both raise the event: the setter does not compare
    // old with new, hence three.
    GameConfig::game_playerRecord(record);
    GameConfig::game_playerRecord(nullptr);
    EXPECT_EQ(counter->n, 3);
    EXPECT_EQ(GameConfig::game_playerRecord(), nullptr);
}

TEST_F(GameConfigTest, ProductionAddressIsTheServerAddress) {
    auto values = plat::Settings::readJson(plat::Settings::sourceTreeFile());
    // The two addresses differ, so the checks below reveal which key the production address was
    // taken from.
    values["SERVER_URL"] = "https://game.example.com";
    values["SERVER_PRODUCTION_URL"] = "https://elsewhere.example.com";  // an old file's key
    platform_->settings = plat::Settings::fromJson(values, "memory");
    GameConfig::fnApplySettings();
    EXPECT_EQ(EnumURL::SERVER_PRODUCTION_URL, "https://game.example.com");
    EXPECT_EQ(GameConfig::SERVER_URL, "https://game.example.com");
    values.erase("SERVER_PRODUCTION_URL");
    EXPECT_NO_THROW(plat::Settings::fromJson(values, "memory"));  // no longer a setting
}

TEST_F(GameConfigTest, FreshStateHasNoRematchesLeft) {
    // Nothing is set here; the values are those left by the reset in SetUp.
    EXPECT_EQ(GameConfig::change_enemy_remind, 0);
    EXPECT_EQ(GameConfig::ar_enemy_leave, (std::vector<int32_t>{5, 6, 7, 8, 9, 10, 11, 12}));
}

}  // namespace
