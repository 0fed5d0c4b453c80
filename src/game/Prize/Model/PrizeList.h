#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Prize/Model/PrizeInfo.h"
#include "lib/net/JsonObject.h"

// Reply of "/users/prize_list": the waiting prizes in the server's order.
class PrizeList : public JsonObject {
  public:
    std::vector<std::shared_ptr<PrizeInfo>> prizes;

    explicit PrizeList(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
    // Copies as every record does, then turns each date into the local time text.
    bool byObject(const JsonValue& object) override;
};
