#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "lib/net/NetPacket.h"

// Reply of "/iap": the checked receipt.
class IAPInfo : public NetPacket {
  public:
    std::optional<std::string> product_id;
    bool valid = false;
    int32_t player_diamond = 0;  // diamonds after the purchase

    explicit IAPInfo(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
