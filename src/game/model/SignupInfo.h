#pragma once
#include <cstdint>

#include "lib/net/NetPacket.h"

// Reply of "/users/signup": the code only.
class SignupInfo : public NetPacket {
  public:
    explicit SignupInfo(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
