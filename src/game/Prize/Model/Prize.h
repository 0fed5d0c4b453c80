#pragma once
#include <cstdint>
#include <limits>

#include "lib/net/JsonObject.h"

// Reply of "/users/prize": one claimed prize.
class Prize : public JsonObject {
  public:
    int64_t prize_id = 0;                                           // the prize just claimed
    double player_coin = std::numeric_limits<double>::quiet_NaN();  // the balance after the claim
    double player_diamond =
        std::numeric_limits<double>::quiet_NaN();  // a prize may carry diamonds too

    explicit Prize(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
