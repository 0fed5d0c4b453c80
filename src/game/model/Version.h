#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "lib/net/JsonObject.h"

// The latest version and what to show when it is newer than the app.
class Version : public JsonObject {
  public:
    std::optional<std::string> value;  // three numbers joined by dots
    std::optional<std::string> message;
    std::optional<std::string> url;

    explicit Version(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
