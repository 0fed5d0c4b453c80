#pragma once
#include <cstdint>
#include <string>

#include "lib/net/JsonObject.h"

// One double-up option as the server describes it; only the multiple is shown.
class DoubleConfig : public JsonObject {
  public:
    int32_t id = 0;
    std::string name;
    int32_t multiple = 0;
    JsonValue cards;

    explicit DoubleConfig(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
