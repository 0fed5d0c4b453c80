#pragma once
#include <string>

#include "lib/net/JsonObject.h"

// The "data" of a Graph picture.
class FacebookPictureData : public JsonObject {
  public:
    bool is_silhouette = false;
    std::string url;

    explicit FacebookPictureData(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
