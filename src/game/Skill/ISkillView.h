#pragma once
#include <string>

class SkillRaise;

// What the skills controller asks of its view; the view never calls the server.
class ISkillView {
  public:
    virtual ~ISkillView() = default;

    virtual void netError(const std::string& message) = 0;
    virtual void serverError(const std::string& message) = 0;
    virtual void showLoading() = 0;
    virtual void hideLoading() = 0;

    virtual void showIndexError() = 0;
    virtual void showCoinNotEnought() = 0;
    virtual void showDiamondNotEnought() = 0;
    virtual void showArrivedTopLevel() = 0;
    virtual void showRaiseSuccess(const SkillRaise& raise) = 0;

    // Whether the list is open (between its init and destory), so that a controller built
    // while it is open starts at once.
    virtual bool isOpen() const = 0;
};
