#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/FacebookService.h"

// A thin layer over the platform's Facebook service and share sheet.
class FacebookConnect {
  public:
    static FacebookConnect& instance();

    bool isSupport() const;
    // With the application identifier of the settings; logging only in a development build.
    void init(std::function<void()> ready);
    // With the read permissions "email", "public_profile" and "user_friends".
    void login(std::function<void(const plat::FacebookService::LoginOutcome&)> done);
    void reqInfo(std::function<void(const nlohmann::json&)> done);
    void reqFriends(std::function<void(const nlohmann::json&)> done);
    // For the game server's check of a binding only.
    std::string accessToken() const;
    // False when the device has no share sheet.
    bool share(const std::string& title, const std::string& text);

  private:
    FacebookConnect() = default;
};
