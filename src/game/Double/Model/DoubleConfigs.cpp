/*
 * Reads the option list out of a reply and hands out entries by option number, so that a lookup
 * needs no search.
 */
#include "Double/Model/DoubleConfigs.h"

DoubleConfigs::DoubleConfigs(const JsonValue& value) {
    input(value);
}

const JsonFields& DoubleConfigs::fields() const {
    static const JsonFields table{NetPacket::fields(),
                                  {
                                      {"configs", &DoubleConfigs::configs},
                                  }};
    return table;
}

void DoubleConfigs::input(const JsonValue& value) {
    NetPacket::input(value);
    m_configs.clear();
    // The old entries are cleared first, so a reply without an array leaves config returning null
    // for every option.
    if (!configs.is_array()) return;
    // Entry 0 stays as it came and is never read.
    m_configs.push_back(nullptr);
    for (std::size_t i = 1; i < configs.size(); ++i) {
        m_configs.push_back(std::make_shared<DoubleConfig>(configs[i]));
    }
}

std::shared_ptr<DoubleConfig> DoubleConfigs::config(int32_t option) const {
    // With 8 entries stored, options 1 to 7 pass while 0 and 8 give null.
    if (option < 1 || static_cast<std::size_t>(option) >= m_configs.size()) return nullptr;
    return m_configs[static_cast<std::size_t>(option)];
}
