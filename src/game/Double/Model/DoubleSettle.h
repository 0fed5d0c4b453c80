#pragma once
#include <cstdint>
#include <string>

#include "lib/net/JsonObject.h"

// The body of "/double/bet": the stake of a won match on one option.
class DoubleSettle : public JsonObject {
  public:
    std::string token;
    double game_id = 0;
    int32_t bet_option = 0;
    double bet_amount = 0;

    explicit DoubleSettle(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
