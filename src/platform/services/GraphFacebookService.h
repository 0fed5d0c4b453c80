#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/FacebookService.h"

namespace plat {

// Facebook over the Graph's HTTP interface, for a device without the Facebook app: the
// login is the Graph's device login (a code shown to the player, who confirms it, while
// the service polls), and Graph reads are plain GETs with the access token, which never
// leaves this object except through accessToken().
class GraphFacebookService : public FacebookService {
  public:
    struct DeviceCode {
        std::string userCode;         // what the player confirms, "ABCD-1234"
        std::string verificationUri;  // where it is confirmed
        std::int64_t expiresInSeconds = 0;
    };
    // Shows the code (the window's dialog, or a test's stand-in player); hide() follows
    // once the login ends either way.
    struct Presenter {
        std::function<void(const DeviceCode&)> show;
        std::function<void()> hide;
    };

    // graphUrl: the Graph's base address (a setting), without a trailing "/".
    explicit GraphFacebookService(std::string graphUrl);
    ~GraphFacebookService() override;

    void setPresenter(Presenter presenter);
    // The player gave up in the dialog: the login ends as cancelled.
    void cancelLogin();
    bool loggingIn() const;

    bool supported() const override { return true; }
    void init(const std::string& appId, std::function<void()> ready, bool logging) override;
    void login(const std::vector<std::string>& permissions,
               std::function<void(const LoginOutcome&)> done) override;
    void graphGet(const std::string& path, const std::map<std::string, std::string>& params,
                  std::function<void(const nlohmann::json&)> done) override;
    std::string accessToken() const override;

    // "a b/c" -> "a%20b%2Fc": everything but unreserved characters escaped.
    static std::string percentEncode(const std::string& text);

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace plat
