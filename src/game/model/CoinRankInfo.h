#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "lib/net/JsonObject.h"

namespace plat {
class DisplayObject;
}  // namespace plat

// One entry of the money ranking.
class CoinRankInfo : public JsonObject {
  public:
    std::optional<std::string> uuid;
    double coin = std::numeric_limits<double>::quiet_NaN();
    std::optional<std::string> name;
    std::optional<std::string> fb_id;
    std::shared_ptr<plat::DisplayObject> image;  // the loaded picture; never taken from a reply
    int32_t rank = 0;                            // place: index + 1

    explicit CoinRankInfo(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
