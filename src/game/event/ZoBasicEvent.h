#pragma once
#include <any>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/EventDispatcher.h"

// Base of the app's events: a detail name and one free argument beside the display event.
class ZoBasicEvent : public plat::Event {
  public:
    static constexpr const char* DUP_LOGIN_ERROR = "DUP_LOGIN_ERROR";
    static constexpr const char* SESSION_TIMEOUT_WARNING = "SESSION_TIMEOUT_WARNING";
    static constexpr const char* SESSION_TIMEOUT_ERROR = "SESSION_TIMEOUT_ERROR";

    explicit ZoBasicEvent(std::string type, std::string detail = "", bool bubbles = false,
                          bool cancelable = false)
        : plat::Event(std::move(type), bubbles, cancelable), detail_(std::move(detail)) {}

    const std::string& detail() const { return detail_; }

    std::any m_eventArgs;
    std::shared_ptr<void> m_Obj = std::make_shared<int>(0);

    // Dispatches on the shared dispatcher that nothing listens on.
    void fnBroadcast();

  private:
    std::string detail_;
};

// The single shared display-event dispatcher made when the app loads.
class ZoCommonEventDispatcher : public plat::EventDispatcher {
  public:
    static std::shared_ptr<ZoCommonEventDispatcher> fnGetInstance();
};
