#pragma once
#include <cstdint>

#include "lib/net/JsonObject.h"

// The "summary" of a Graph friend page.
class FacebookSummary : public JsonObject {
  public:
    int32_t total_count = 0;

    explicit FacebookSummary(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
