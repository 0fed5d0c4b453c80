#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Double/Model/DoubleConfig.h"
#include "lib/net/NetPacket.h"

// Reply of "/double/config": the options indexed by their number (entry 0 is unused).
class DoubleConfigs : public NetPacket {
  public:
    JsonValue configs = JsonValue::array();

    explicit DoubleConfigs(const JsonValue& value = nullptr);
    const JsonFields& fields() const override;
    void input(const JsonValue& value) override;

    // The option of that number, or null when the reply did not carry it.
    std::shared_ptr<DoubleConfig> config(int32_t option) const;

  private:
    std::vector<std::shared_ptr<DoubleConfig>> m_configs;
};
