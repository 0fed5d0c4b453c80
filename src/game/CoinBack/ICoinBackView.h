#pragma once
#include <string>

// What the coin-back vault's controller asks of its view; the view never calls the server.
class ICoinBackView {
  public:
    virtual ~ICoinBackView() = default;

    virtual void netError(const std::string& message) = 0;
    virtual void serverError(const std::string& message) = 0;
    virtual void showLoading() = 0;
    virtual void hideLoading() = 0;

    virtual void showWithdraw(double withdraw_coin, double player_coin) = 0;
    virtual void showPool(double coin) = 0;
    virtual void showBelowWithdrawMin(double withdraw_min) = 0;
};
