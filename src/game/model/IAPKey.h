#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "lib/net/NetPacket.h"

// Reply of "/iap/key".
class IAPKey : public NetPacket {
  public:
    std::optional<std::string> publicKey;  // the store's public key

    explicit IAPKey(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
