#pragma once
#include <memory>

#include "platform/core/Callback.h"
#include "platform/display/Container.h"

namespace plat {
class TextField;
}

// The parts the menu's two coin boxes (the refill bank and the vault) show alike: the coin
// icon, the status line and the gain popup.
class BankViewParts {
  public:
    BankViewParts() = delete;

    // "Poker_Quenbo_Coin" at 0.3, named "coin".
    static plat::DisplayObjectPtr fnCoinIcon();
    // A line "statusMsg" of white Arial 30, centred in 300 by 40, not selectable.
    static std::shared_ptr<plat::TextField> fnStatusText();
    // The coin figure of the gain at (x, y) in popups, with the coin sound; it rises and
    // fades after 2 s, then onGone runs.
    static void fnPopGain(plat::Container& popups, double coin, double x, double y,
                          plat::Callback<> onGone);
};
