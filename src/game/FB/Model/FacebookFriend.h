#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "FB/Model/FacebookPicture.h"
#include "lib/net/JsonObject.h"
#include "model/PlayerRecord.h"

namespace plat {
class DisplayObject;
}

// One person of the Facebook list, the player's own entry included, with the game's
// level, coins and record.
class FacebookFriend : public JsonObject {
  public:
    std::string id;
    std::string name;
    int32_t level = 0;
    std::shared_ptr<plat::DisplayObject> image;  // the loaded picture, kept for later rows
    double coin = 0;
    std::shared_ptr<PlayerRecord> record = std::make_shared<PlayerRecord>();
    std::shared_ptr<FacebookPicture> picture = std::make_shared<FacebookPicture>();

    explicit FacebookFriend(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;

    int32_t win() const { return record ? record->win : 0; }
    int32_t lose() const { return record ? record->lose : 0; }
    double rate() const;
    const std::string& url() const { return picture->data->url; }
};
