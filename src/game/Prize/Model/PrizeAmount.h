/*
 * Carries the count that makes the controller alert the view when it is above zero.
 */
#pragma once
#include <cstdint>

#include "lib/net/JsonObject.h"

// Reply of "/users/prize_amount".
class PrizeAmount : public JsonObject {
  public:
    int32_t prize_amount = 0;  // prizes waiting

    explicit PrizeAmount(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
