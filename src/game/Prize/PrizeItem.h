#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Container.h"

namespace plat {
class Clip;
}

// One row of the prize list: when, what, how much and why. It takes no taps. The texts are
// Chinese in both display languages.
class PrizeItem : public plat::Container {
  public:
    static constexpr double kRowHeight = 100;

    PrizeItem(std::int64_t id, std::string create_date, std::int32_t item_id, std::int32_t amount,
              std::string friendName);
    void construct() override;

    // "時間:" and the local time text without its year, or the text as it came when it is
    // not such a date.
    static std::string fnTimeText(const std::string& localDate);

    const std::shared_ptr<plat::Clip>& art() const { return m_mc; }

  private:
    std::int64_t m_nId;
    std::string m_strDate;
    std::int32_t m_nKind;
    std::int32_t m_nAmount;
    std::string m_strFriend;
    std::shared_ptr<plat::Clip> m_mc;
};
