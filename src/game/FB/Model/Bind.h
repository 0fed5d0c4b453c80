#pragma once
#include <optional>
#include <string>

#include "lib/net/NetPacket.h"

// Reply of "/users/bind": the account the Facebook id belongs to.
class Bind : public NetPacket {
  public:
    std::optional<std::string> uuid;

    explicit Bind(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
