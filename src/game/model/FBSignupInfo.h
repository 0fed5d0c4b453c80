#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "lib/net/NetPacket.h"

// Reply of "/users/facebook_signup".
class FBSignupInfo : public NetPacket {
  public:
    std::optional<std::string> uuid;  // the account that belongs to the Facebook id

    explicit FBSignupInfo(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
