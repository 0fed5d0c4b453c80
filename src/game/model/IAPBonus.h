/*
 * Holds seven whole-number amounts, each read from the JSON key of its own name and 0 before that.
 */
#pragma once
#include <cstdint>

#include "lib/net/JsonObject.h"

// One-time bonus diamonds of each store pack.
class IAPBonus : public JsonObject {
  public:
    int32_t twd_60 = 0;
    int32_t twd_150 = 0;
    int32_t twd_300 = 0;
    int32_t twd_600 = 0;
    int32_t twd_1500 = 0;
    int32_t twd_3000 = 0;
    int32_t twd_10000 = 0;

    explicit IAPBonus(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
