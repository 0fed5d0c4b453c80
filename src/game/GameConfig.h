#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PlayerInfo;
class PlayerRecord;
class GameTable;
class OpenBetInfo;
class PickInfo;
class FirstBetResult1;
class FirstBetResult2;
class BuyingInfo;
class SecondBetInfo;
class IAPProductInfo;
class IAPKey;

// The app's process-wide state: static members only, never instantiated.
class GameConfig {
  public:
    GameConfig() = delete;

    // Settings of the deployment, read from the settings file at start-up.
    static std::string SERVER_URL;
    static int32_t SESSION_TIME;  // ms, the game-server calls' time-out
    static std::string APP_ID;
    static std::string GOOGLE_ANALYTICS_ID;
    static std::string APP_URL;
    static std::string DEV_UUID;  // the development build's fixed identifier
    // Copies the settings above from the installed platform's settings.
    static void fnApplySettings();

    // Language and device.
    static std::string device_Language;
    static std::string server_Language();
    static std::string DEVICE();

    // Layout, written by the entry class on every resize.
    static double stage_scale_ratio;
    static double stage_displacement_x;
    static double object_adjuct_position_x;

    // Identity and first run.
    static const std::string& UUID();
    static void UUID(const std::string& value);  // also saved at once under "UUID"
    static bool first_sign_in;

    // Player, tables and store.
    static std::shared_ptr<PlayerInfo> game_playerInfo;
    static const std::shared_ptr<PlayerRecord>& game_playerRecord();
    // Stores the record, then triggers "GAME_PLAYER_RECORD_CHANGE" on the bus.
    static void game_playerRecord(std::shared_ptr<PlayerRecord> record);
    static std::shared_ptr<std::vector<std::shared_ptr<GameTable>>> game_tableList;
    static std::shared_ptr<GameTable> game_table;
    static std::shared_ptr<IAPProductInfo> game_iapProductInfo;
    static std::shared_ptr<IAPKey> game_iapKey;

    // Records of the current match.
    static std::shared_ptr<OpenBetInfo> game_openBetInfo;
    static std::shared_ptr<PickInfo> game_pickInfo;
    static std::shared_ptr<FirstBetResult1> game_1stBetInfo1;
    static std::shared_ptr<FirstBetResult2> game_1stBetInfo2;
    static std::shared_ptr<BuyingInfo> game_buyingInfo;
    static std::shared_ptr<SecondBetInfo> game_2ndBetInfo;
    static void fnClearBattelData();

    // Rematch state.
    static bool bAgain;
    static bool bOther;
    static int32_t change_enemy_remind;
    static const std::vector<int32_t> ar_enemy_leave;

    // Run state.
    static bool appPause;
    static bool bFacebookReady;

    // Back to the defaults of a fresh start (tests run many apps in one process).
    static void fnResetForTest();

  private:
    static std::string uuid_;
    static std::shared_ptr<PlayerRecord> playerRecord_;
};
