#pragma once
#include <memory>

#include "FB/Model/FacebookPictureData.h"
#include "lib/net/JsonObject.h"

// A Graph picture.
class FacebookPicture : public JsonObject {
  public:
    // Set from the start, because FacebookFriend::url() follows this pointer without testing it
    // for null.
    std::shared_ptr<FacebookPictureData> data = std::make_shared<FacebookPictureData>();

    explicit FacebookPicture(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
