#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "lib/net/JsonObject.h"

// One table of the lobby: its ante, caps, coin limits and phase times (seconds).
class GameTable : public JsonObject {
  public:
    int32_t id = 0;
    std::optional<std::string> name;
    double bet =
        std::numeric_limits<double>::quiet_NaN();  // the ante, also the unit of every raise
    double max_ratio1 =
        std::numeric_limits<double>::quiet_NaN();  // cap of the player's units in betting round one
    double max_ratio2 = std::numeric_limits<double>::quiet_NaN();  // the same, round two
    double limit_min = std::numeric_limits<double>::quiet_NaN();
    double limit_max = std::numeric_limits<double>::quiet_NaN();
    double exp_win = std::numeric_limits<double>::quiet_NaN();
    double exp_lose = std::numeric_limits<double>::quiet_NaN();
    double time_pick = std::numeric_limits<double>::quiet_NaN();
    double time_1st_bet = std::numeric_limits<double>::quiet_NaN();
    double time_buying = std::numeric_limits<double>::quiet_NaN();
    double time_2nd_bet = std::numeric_limits<double>::quiet_NaN();
    int32_t time_result = 0;

    explicit GameTable(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
