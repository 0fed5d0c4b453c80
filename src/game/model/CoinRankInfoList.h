/*
 * Holds the ranking reply; the constructor overwrites each entry's rank, so the order of ranks
 * alone decides the places.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "lib/net/NetPacket.h"
#include "model/CoinRankInfo.h"

// Reply of "/rank/money".
class CoinRankInfoList : public NetPacket {
  public:
    int32_t self_rank = 0;
    std::vector<std::shared_ptr<CoinRankInfo>> ranks;  // in the server's order

    explicit CoinRankInfoList(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
