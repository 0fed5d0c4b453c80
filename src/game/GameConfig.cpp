/*
 * Defines the storage of the app-wide state and the few operations that do more than read or write
 * it. Deployment values are empty or at their defaults until fnApplySettings copies them in.
 * Changing the identifier also saves it, and changing the player record also raises an event, so
 * both go through setters while the other fields are written directly.
 */
#include "GameConfig.h"

#include "Enum/EnumDevice.h"
#include "Enum/EnumLang.h"
#include "Enum/EnumURL.h"
#include "event/GameEvent.h"
#include "lib/DisplayLanguage.h"
#include "lib/QXZModeCheck.h"
#include "platform/core/Platform.h"
#include "platform/core/Settings.h"
#include "util/DeviceUtil.h"
#include "util/EventManager.h"
#include "util/LocalSaver.h"

std::string EnumURL::SERVER_PRODUCTION_URL;
std::string EnumURL::SERVER_STAGING_URL;
std::string EnumURL::SERVER_DEVELOP_URL;

std::string GameConfig::SERVER_URL;
int32_t GameConfig::SESSION_TIME = 10000;
std::string GameConfig::APP_ID;
std::string GameConfig::GOOGLE_ANALYTICS_ID;
std::string GameConfig::APP_URL;
std::string GameConfig::DEV_UUID;
std::string GameConfig::device_Language = EnumLang::EN;
double GameConfig::stage_scale_ratio = 1;
double GameConfig::stage_displacement_x = 0;
double GameConfig::object_adjuct_position_x = 0;
bool GameConfig::first_sign_in = false;
std::shared_ptr<PlayerInfo> GameConfig::game_playerInfo;
std::shared_ptr<std::vector<std::shared_ptr<GameTable>>> GameConfig::game_tableList;
std::shared_ptr<GameTable> GameConfig::game_table;
std::shared_ptr<IAPProductInfo> GameConfig::game_iapProductInfo;
std::shared_ptr<IAPKey> GameConfig::game_iapKey;
std::shared_ptr<OpenBetInfo> GameConfig::game_openBetInfo;
std::shared_ptr<PickInfo> GameConfig::game_pickInfo;
std::shared_ptr<FirstBetResult1> GameConfig::game_1stBetInfo1;
std::shared_ptr<FirstBetResult2> GameConfig::game_1stBetInfo2;
std::shared_ptr<BuyingInfo> GameConfig::game_buyingInfo;
std::shared_ptr<SecondBetInfo> GameConfig::game_2ndBetInfo;
bool GameConfig::bAgain = false;
bool GameConfig::bOther = false;
int32_t GameConfig::change_enemy_remind = 0;
const std::vector<int32_t> GameConfig::ar_enemy_leave = {5, 6, 7, 8, 9, 10, 11, 12};
bool GameConfig::appPause = false;
bool GameConfig::bFacebookReady = false;
std::string GameConfig::uuid_;
std::shared_ptr<PlayerRecord> GameConfig::playerRecord_;

void GameConfig::fnApplySettings() {
    const auto& s = *plat::platform().settings;
    SERVER_URL = s.text("SERVER_URL");
    // The setting is narrowed to 32 bits, so it must fit that range; it replaces the default of
    // 10000.
    SESSION_TIME = static_cast<int32_t>(s.integer("SESSION_TIME"));
    APP_ID = s.text("APP_ID");
    GOOGLE_ANALYTICS_ID = s.text("GOOGLE_ANALYTICS_ID");
    APP_URL = s.text("APP_URL");
    DEV_UUID = s.text("DEV_UUID");
    // Production uses the main server address, so this line has to follow the assignment of
    // SERVER_URL.
    EnumURL::SERVER_PRODUCTION_URL = SERVER_URL;
    EnumURL::SERVER_STAGING_URL = s.text("SERVER_STAGING_URL");
    EnumURL::SERVER_DEVELOP_URL = s.text("SERVER_DEVELOP_URL");
}

std::string GameConfig::server_Language() {
    return DisplayLanguage::fnIsChinese() ? EnumLang::SERVER_TW : EnumLang::SERVER_EN;
}

std::string GameConfig::DEVICE() {
    // Tested first, so a debug build reports Android whatever it runs on; otherwise whatever is
    // not Android counts as iOS.
    if (QXZModeCheck::isDebugBuild()) return EnumDevice::ANDROID;
    if (DeviceUtil::getInstance().isOnAndroid()) return EnumDevice::ANDROID;
    return EnumDevice::IOS;
}

const std::string& GameConfig::UUID() {
    // A reference to the live string: a caller that keeps it sees later changes.
    return uuid_;
}

void GameConfig::UUID(const std::string& value) {
    uuid_ = value;
    LocalSaver::instance().save("UUID", value);
}

const std::shared_ptr<PlayerRecord>& GameConfig::game_playerRecord() {
    return playerRecord_;
}

void GameConfig::game_playerRecord(std::shared_ptr<PlayerRecord> record) {
    // Stored before the event is triggered, so a listener that reads game_playerRecord() gets the
    // new record. The event also fires for a null or unchanged record.
    playerRecord_ = std::move(record);
    GameEvent e(GameEvent::GAME_PLAYER_RECORD_CHANGE);
    EventManager::instance().trigger(e);
}

// Leaves game_openBetInfo in place, which is why fnResetForTest resets that one itself.
void GameConfig::fnClearBattelData() {
    game_pickInfo.reset();
    game_1stBetInfo1.reset();
    game_1stBetInfo2.reset();
    game_buyingInfo.reset();
    game_2ndBetInfo.reset();
}

// Values copied by fnApplySettings stay as they are.
void GameConfig::fnResetForTest() {
    device_Language = EnumLang::EN;
    stage_scale_ratio = 1;
    stage_displacement_x = 0;
    object_adjuct_position_x = 0;
    first_sign_in = false;
    game_playerInfo.reset();
    game_tableList.reset();
    game_table.reset();
    game_iapProductInfo.reset();
    game_iapKey.reset();
    game_openBetInfo.reset();
    fnClearBattelData();
    bAgain = bOther = false;
    change_enemy_remind = 0;
    appPause = bFacebookReady = false;
    // Written directly rather than through the setters, so the saved "UUID" is not overwritten and
    // no record event is raised.
    uuid_.clear();
    playerRecord_.reset();
}
