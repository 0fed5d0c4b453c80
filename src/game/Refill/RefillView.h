#pragma once
#include <memory>
#include <string>

#include "Refill/IRefillView.h"
#include "platform/display/Container.h"

class RefillBar;

namespace plat {
class TextField;
}

// The bank's single view, shown in place on the menu's bank box: coin icon, bar, a status
// line and the gain popups. It takes no taps; its own operations raise the bank's events.
class RefillView : public plat::Container, public IRefillView {
    struct Token {};

  public:
    static constexpr double kPopupX = 200;
    static constexpr double kPopupY = 220;
    // Where the view's origin lies in the bank box: so placed that a popup lands inside the
    // box, between its caption and the bar, clear of the coin-back box's figures.
    static constexpr double kOriginX = -170;
    static constexpr double kOriginY = -110;

    explicit RefillView(Token) {}
    void construct() override;

    static std::shared_ptr<RefillView> fnGetInstance();
    // Drops the single view, so that a test starts a fresh run.
    static void fnResetForTest();

    void init();
    void refill();
    void fnPause();
    void fnResume();
    void destory();

    void netError(const std::string& message) override;
    void serverError(const std::string& message) override;
    void showLoading() override;
    void hideLoading() override;
    void showClock(double hour, double minute, double second) override;
    void showCoin(double current, double max) override;
    void showRefill(double refill_coin, double player_coin) override;
    void showNoMoney() override;

    const std::shared_ptr<RefillBar>& bar() const { return m_coBar; }
    const std::shared_ptr<plat::TextField>& statusMsg() const { return m_txtStatus; }
    const std::shared_ptr<plat::Container>& popups() const { return m_spPopup; }

  private:
    void fnClearStatus();
    void fnRemovePopups();

    plat::DisplayObjectPtr m_mcCoin;
    std::shared_ptr<RefillBar> m_coBar;
    std::shared_ptr<plat::TextField> m_txtStatus;
    std::shared_ptr<plat::Container> m_spPopup;
};
