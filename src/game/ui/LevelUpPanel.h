#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Container.h"

namespace plat {
class Clip;
class Event;
}  // namespace plat
class LevelUpArrow;
class ResultPanelCoin;
class ResultPanelDiamond;

// The level-up sheet: the new level and the coin and diamond rewards of reaching it. Its
// owner shows it; its OK button hides it.
class LevelUpPanel : public plat::Container {
  public:
    void construct() override;

    void fnSetData(int32_t nLevel, double nRewardCoin, int32_t nRewardDiamond);
    void fnDestory();

    std::shared_ptr<plat::Clip> m_mc;
    plat::DisplayObjectPtr m_btnOk;
    std::shared_ptr<ResultPanelCoin> m_coLevel;
    std::shared_ptr<ResultPanelCoin> m_coCoin;
    std::shared_ptr<ResultPanelDiamond> m_coDiamond;
    std::shared_ptr<LevelUpArrow> m_coArrow;

  private:
    void fnOkHandler(plat::Event&);
};
