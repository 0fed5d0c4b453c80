#pragma once
#include <cstdint>

#include "lib/net/JsonObject.h"

// Reply of "/users/refill_timestamp".
class RefillSync : public JsonObject {
  public:
    int32_t second_pass = 0;  // seconds since the bank was last emptied, by the server's clock

    explicit RefillSync(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
