/*
 * Carries one Version inside a reply, as a shared object that starts out default and not null.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "lib/net/NetPacket.h"
#include "model/Version.h"

// Reply of "/version/".
class VersionInfo : public NetPacket {
  public:
    std::shared_ptr<Version> version = std::make_shared<Version>();

    explicit VersionInfo(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
};
