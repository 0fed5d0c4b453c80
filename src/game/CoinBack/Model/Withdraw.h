#pragma once
#include <cstdint>
#include <limits>

#include "lib/net/JsonObject.h"

// Reply of "/users/coin_back_withdraw".
class Withdraw : public JsonObject {
  public:
    double coin = 0;  // coins paid out by this withdrawal
    double player_coin = std::numeric_limits<double>::quiet_NaN();  // the balance after it

    explicit Withdraw(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
