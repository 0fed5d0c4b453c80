#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// The Facebook service of the device: login and Graph reads. Every callback runs exactly
// once, on a later frame, on the main thread. An empty slot (or supported() false) means
// the device offers no Facebook.
class FacebookService {
  public:
    struct LoginOutcome {
        bool success = false;
        bool cancelled = false;
        std::optional<std::string> error;  // the service's text, absent when it gave none
    };

    virtual ~FacebookService() = default;
    virtual bool supported() const = 0;
    // Once per run, with the application identifier (a setting); ready is called when the
    // service can log in. logging turns the service's own diagnostics on.
    virtual void init(const std::string& appId, std::function<void()> ready, bool logging) = 0;
    // Asks the player to log in, granting the read permissions.
    virtual void login(const std::vector<std::string>& permissions,
                       std::function<void(const LoginOutcome&)> done) = 0;
    // A Graph GET of path ("/me", "/me/friends") with its parameters; done gets the reply
    // object. The access token stays inside the service.
    virtual void graphGet(const std::string& path, const std::map<std::string, std::string>& params,
                          std::function<void(const nlohmann::json&)> done) = 0;
    // The access token of the logged-in player, empty before a login. Only for the game
    // server's check of a binding; never trace, show or keep it.
    virtual std::string accessToken() const = 0;
};

}  // namespace plat
