#pragma once
#include <array>
#include <memory>

#include "platform/display/Container.h"

class CheckSelect;
class GainCoinItem;
class MsgGainCoin;

namespace plat {
class Clip;
}

// The diamond-to-coin exchange, a global overlay opened by "GAME_GAIN_COIN_EVENT": three
// offers, the critical chance and multiplier of the player's skills, and the last result.
class GainCoinPanel : public plat::Container {
  public:
    static constexpr std::array<double, 3> kOffers{10, 100, 1000};

    bool m_bInit = false;

    void construct() override;

    const std::shared_ptr<plat::Clip>& panel() const { return m_mcPanel; }
    const std::array<std::shared_ptr<GainCoinItem>, 3>& items() const { return m_arItem; }
    const std::shared_ptr<MsgGainCoin>& strip() const { return m_coMsg; }
    const std::shared_ptr<CheckSelect>& check() const { return m_coCheck; }

  private:
    void fnOpen(plat::Event&);
    void fnRefresh(plat::Event&);
    void fnClose(plat::Event&);
    void fnToStore(plat::Event&);
    void fnCheckChange(plat::Event&);
    void fnFinish(plat::Event& e);
    void fnBuildItems();
    void fnCheckItems();

    plat::DisplayObjectPtr m_mcMask;
    std::shared_ptr<plat::Clip> m_mcPanel;
    std::shared_ptr<MsgGainCoin> m_coMsg;
    std::shared_ptr<CheckSelect> m_coCheck;
    std::array<std::shared_ptr<GainCoinItem>, 3> m_arItem;
};
