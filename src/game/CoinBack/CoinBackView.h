#pragma once
#include <memory>
#include <string>

#include "CoinBack/ICoinBackView.h"
#include "platform/display/Container.h"

class QuenboCoin;

namespace plat {
class TextField;
}

// The vault's single view, shown over the menu's coin-back box: the pool's figure, a status
// line and the gain popups. It takes no taps.
class CoinBackView : public plat::Container, public ICoinBackView {
    struct Token {};

  public:
    static constexpr double kPopupX = -200;
    static constexpr double kPopupY = 220;
    // Where the view's origin lies in the coin-back box: so placed that a popup lands inside
    // the box, between its caption and the pool, clear of the bank box's figures.
    static constexpr double kOriginX = 250;
    static constexpr double kOriginY = -110;

    explicit CoinBackView(Token) {}
    void construct() override;

    static std::shared_ptr<CoinBackView> fnGetInstance();
    // Drops the single view, so that a test starts a fresh run.
    static void fnResetForTest();

    void netError(const std::string& message) override;
    void serverError(const std::string& message) override;
    void showLoading() override;
    void hideLoading() override;
    void showWithdraw(double withdraw_coin, double player_coin) override;
    void showPool(double coin) override;
    void showBelowWithdrawMin(double withdraw_min) override;

    const std::shared_ptr<QuenboCoin>& pool() const { return m_coPool; }
    const std::shared_ptr<plat::TextField>& statusMsg() const { return m_txtStatus; }
    const std::shared_ptr<plat::Container>& popups() const { return m_spPopup; }

  private:
    void onAdded(plat::Event&);
    void onPoolChange(plat::Event&);
    void fnClearStatus();
    void fnRemovePopups();

    plat::DisplayObjectPtr m_mcCoin;
    std::shared_ptr<QuenboCoin> m_coPool;
    std::shared_ptr<plat::TextField> m_txtStatus;
    std::shared_ptr<plat::Container> m_spPopup;
};
