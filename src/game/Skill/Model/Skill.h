#pragma once
#include <cstdint>

#include "lib/net/JsonObject.h"

// One level of one skill: its effect and what the raise to it costs.
class Skill : public JsonObject {
  public:
    int32_t level = 0;
    double value = 0;
    double coin = 0;
    int32_t diamond = 0;

    explicit Skill(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
