#pragma once
#include <cstdint>
#include <memory>

#include "lib/net/NetPacket.h"
#include "model/PlayerRecord.h"

// Reply of "/game/first_bet" with result 1: play goes on.
class FirstBetResult1 : public NetPacket {
  public:
    int32_t game_id = -1;
    double player_coin = 0;
    int32_t enemy_buying_amount = 0;  // cards the opponent exchanges, 0 to 3
    std::shared_ptr<PlayerRecord> player_record = std::make_shared<PlayerRecord>();

    explicit FirstBetResult1(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
