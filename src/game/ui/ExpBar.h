#pragma once
#include <memory>

#include "platform/display/Container.h"

class QuenboExpSmall;

namespace plat {
class Clip;
}

// The top bar's experience bar: nickname, level, experience and next-level mark, with a
// fill clip whose frame n shows n per cent.
class ExpBar : public plat::Container {
  public:
    static constexpr double kLevelY = 34;
    static constexpr double kExpGroupY = 30;
    static constexpr double kExpGroupRight = 680;
    static constexpr int kSeparatorFrame = 13;

    void construct() override;
    void fnDestory() {}

    // The x at which the level's last digit ends.
    static double fnLevelRight(double level);
    // The fill frame for experience against the next-level mark, within the art's frames.
    static int fnFillFrame(double exp, double nextExp, int totalFrames);

    const std::shared_ptr<plat::Clip>& art() const { return m_mc; }
    const std::shared_ptr<QuenboExpSmall>& lv() const { return m_lv; }
    const std::shared_ptr<QuenboExpSmall>& exp() const { return m_exp; }
    const std::shared_ptr<QuenboExpSmall>& expNext() const { return m_expNext; }
    const std::shared_ptr<plat::Container>& expGroup() const { return m_spExp; }
    const std::shared_ptr<plat::Clip>& separator() const { return m_mcSeparator; }

  private:
    void onExpChange(plat::Event&);
    void onNicknameChange(plat::Event&);

    std::shared_ptr<plat::Clip> m_mc;
    std::shared_ptr<plat::Container> m_spLv;
    std::shared_ptr<plat::Container> m_spExp;
    std::shared_ptr<QuenboExpSmall> m_lv;
    std::shared_ptr<QuenboExpSmall> m_exp;
    std::shared_ptr<QuenboExpSmall> m_expNext;
    std::shared_ptr<plat::Clip> m_mcSeparator;
};
