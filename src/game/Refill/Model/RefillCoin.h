#pragma once
#include <cstdint>

#include "lib/net/JsonObject.h"

// Reply of "/users/refill".
class RefillCoin : public JsonObject {
  public:
    int32_t refill_coin = 0;  // coins paid out by this collect
    double player_coin = 0;   // the balance after it

    explicit RefillCoin(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
