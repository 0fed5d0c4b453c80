/*
 * Declares a display strip that is built once by construct and refilled by fnSetData, with
 * accessors to its parts.
 */
#pragma once
#include <memory>

#include "platform/display/Container.h"

class QuenboCoin;
class QuenboDiamond;

namespace plat {
class Clip;
}

// The exchange panel's result strip: diamonds used, coins gained and the multiplier hit.
class MsgGainCoin : public plat::Container {
  public:
    void construct() override;

    // Needs construct first. A multiplier of 1 hides the rate text.
    void fnSetData(double diamonds, double coins, double multiplier);

    const std::shared_ptr<plat::Clip>& art() const { return m_mc; }
    const std::shared_ptr<QuenboDiamond>& diamond() const { return m_coDiamond; }
    const std::shared_ptr<QuenboCoin>& coin() const { return m_coCoin; }

  private:
    // The three parts are null until construct has run.
    std::shared_ptr<plat::Clip> m_mc;
    std::shared_ptr<QuenboDiamond> m_coDiamond;
    std::shared_ptr<QuenboCoin> m_coCoin;
};
