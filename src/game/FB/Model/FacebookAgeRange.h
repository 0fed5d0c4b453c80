#pragma once
#include <cstdint>

#include "lib/net/JsonObject.h"

// The "age_range" of a Graph profile.
class FacebookAgeRange : public JsonObject {
  public:
    int32_t min = 0;

    explicit FacebookAgeRange(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
