#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "lib/net/NetPacket.h"
#include "model/GameTable.h"

// Reply of "/game/table": the tables ordered by id, id = position + 1.
class GameTableList : public NetPacket {
  public:
    std::vector<std::shared_ptr<GameTable>> table;

    explicit GameTableList(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
