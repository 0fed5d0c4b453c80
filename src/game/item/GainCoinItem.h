#pragma once
#include <memory>

#include "base/ZoButtonState.h"
#include "platform/display/Container.h"

class NetEvent;
class QuenboCoin;
class QuenboDiamond;

namespace plat {
class Clip;
}

// One offer of the exchange panel: a fixed number of diamonds for the player's rate in
// coins. A tap exchanges (after a question unless the panel's box is checked), or says
// that diamonds are short.
class GainCoinItem : public plat::Container {
  public:
    static constexpr double kPopupX = -200;
    static constexpr double kPopupY = 50;

    // Skip the question.
    bool m_bSelected = false;

    explicit GainCoinItem(double diamonds) : m_nOfferDiamond(diamonds) {}
    void construct() override;

    // Draws the coins the offer gives at this rate.
    void fnSetRate(double coinsPerDiamond);
    // Dark with the diamonds-short prompt when the player can't pay, else normal.
    void fnCheckButtonEnable();

    // The offer's diamonds: the value last drawn in its figure.
    double fnDiamonds() const;
    bool affordable() const { return m_bAffordable; }
    const std::shared_ptr<plat::Clip>& button() const { return m_mc; }
    const std::shared_ptr<QuenboCoin>& coin() const { return m_coCoin; }
    const std::shared_ptr<plat::Container>& popups() const { return m_spPopup; }

  private:
    void onExchangeTap(plat::Event&);
    void onShortTap(plat::Event&);
    void fnExchange();
    // The request step; the reconnect button runs it again for this offer.
    void fnSend(plat::Event&);
    void onReply(NetEvent& e);
    void onFail(NetEvent& e);
    void fnRemovePopups();

    double m_nOfferDiamond;
    bool m_bAffordable = false;
    ZoButtonState m_btnState;
    std::shared_ptr<plat::Clip> m_mc;
    std::shared_ptr<QuenboDiamond> m_coDiamond;
    std::shared_ptr<QuenboCoin> m_coCoin;
    std::shared_ptr<plat::Container> m_spPopup;
};
