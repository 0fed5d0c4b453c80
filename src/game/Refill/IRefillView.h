#pragma once
#include <string>

// What the refill bank's controller asks of its view; the view never calls the server.
class IRefillView {
  public:
    virtual ~IRefillView() = default;

    virtual void netError(const std::string& message) = 0;
    virtual void serverError(const std::string& message) = 0;
    virtual void showLoading() = 0;
    virtual void hideLoading() = 0;

    virtual void showClock(double hour, double minute, double second) = 0;
    virtual void showCoin(double current, double max) = 0;
    virtual void showRefill(double refill_coin, double player_coin) = 0;
    virtual void showNoMoney() = 0;
};
