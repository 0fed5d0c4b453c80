#pragma once

// The two shared shortage questions, asked through the message panel.
class YesNoPanelHandler {
  public:
    YesNoPanelHandler() = delete;

    // Yes opens the coin exchange ("GAME_GAIN_COIN_EVENT"); No only closes.
    static void fnCoinNotEnough();
    // Yes opens the store ("GAME_IAP_EVENT"); No only closes.
    static void fnDiamondNotEnough();
};
