#pragma once
#include <memory>
#include <string>
#include <vector>

class Prize;
class PrizeInfo;

// What the prize mailbox's controller asks of its view; the view never calls the server.
class IPrizeView {
  public:
    virtual ~IPrizeView() = default;

    virtual void netError(const std::string& message) = 0;
    virtual void serverError(const std::string& message) = 0;
    virtual void showLoading() = 0;
    virtual void hideLoading() = 0;

    virtual void alert() = 0;
    virtual void showList(const std::vector<std::shared_ptr<PrizeInfo>>& list) = 0;
    virtual void showGain(const Prize& prize) = 0;
    virtual bool open() const = 0;
    virtual void gained() = 0;
};
