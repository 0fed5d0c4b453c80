#pragma once
#include <cstdint>

#include "lib/net/JsonObject.h"

// A record with the integer `result` every reply carries; made from a reply text, it is
// how callers read the code before they choose the record to build.
class NetPacket : public JsonObject {
  public:
    std::int32_t result = 0;

    explicit NetPacket(const JsonValue& value = nullptr) { input(value); }

    const JsonFields& fields() const override;
};
