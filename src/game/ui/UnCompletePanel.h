#pragma once
#include <memory>

#include "platform/display/Container.h"

namespace plat {
class Clip;
class Event;
}  // namespace plat
class LevelUpPanel;

// The menu's report of a match the player left unfinished and the server settled as lost:
// the level-up sheet with the rewards that match brought, shown once per sign-in.
class UnCompletePanel : public plat::Container {
  public:
    void construct() override;

    void fnDisplay(double nWinLose, double nRewardCoin, double nRewardDiamond);
    // Stops the level-up sheet's arrow; the menu calls it when it exits.
    void fnDestory();

    std::shared_ptr<plat::Clip> m_mc;
    std::shared_ptr<LevelUpPanel> m_coLevelUp;

  private:
    void fnOkHandler(plat::Event&);
};
