#pragma once
#include <cstdint>
#include <string>

#include "lib/net/JsonObject.h"

// One waiting prize of "/users/prize_list".
class PrizeInfo : public JsonObject {
  public:
    int64_t id = 0;           // sent back to claim it
    std::string uuid;         // not used
    int32_t item_id = 0;      // 0 a friend's sign-in reward, 1 a system reward
    int32_t amount = 0;       // coins
    std::string friend_;      // "friend": the friend's name (kind 0)
    std::string create_date;  // the local time text once read

    explicit PrizeInfo(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
