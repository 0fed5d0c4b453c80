#pragma once
#include <cstdint>

#include "lib/net/JsonObject.h"

// Reply of "/users/coin_back_withdraw".
class Withdraw : public JsonObject {
  public:
    double coin = 0;         // coins paid out by this withdrawal
    double player_coin = 0;  // the balance after it

    explicit Withdraw(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
