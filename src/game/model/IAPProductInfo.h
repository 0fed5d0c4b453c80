/*
 * Pairs the products and the bonuses of one reply as two shared objects.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "lib/net/NetPacket.h"
#include "model/IAPBonus.h"
#include "model/IAPProduct.h"

// Reply of "/iap/product".
class IAPProductInfo : public NetPacket {
  public:
    // Both start as default objects and not as null, before any key is read.
    std::shared_ptr<IAPProduct> product = std::make_shared<IAPProduct>();
    std::shared_ptr<IAPBonus> bonus = std::make_shared<IAPBonus>();

    explicit IAPProductInfo(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
