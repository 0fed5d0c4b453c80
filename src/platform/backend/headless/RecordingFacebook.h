#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/FacebookService.h"

namespace plat {

// A Facebook service that records what the game asks and answers when a test says so:
// the answers go out at the next poll() (a frame's load step, once the harness adds it),
// never inside the ask.
class RecordingFacebook : public FacebookService {
  public:
    struct GraphCall {
        std::string path;
        std::map<std::string, std::string> params;
    };

    bool supportedFlag = true;
    std::string token = "RECORDED-TOKEN";

    bool supported() const override { return supportedFlag; }
    void init(const std::string& appId, std::function<void()> ready, bool logging) override {
        inits.push_back(appId);
        loggingOn = logging;
        if (ready) queued_.push_back(ready);
    }
    void login(const std::vector<std::string>& permissions,
               std::function<void(const LoginOutcome&)> done) override {
        logins.push_back(permissions);
        loginsWaiting_.push_back(std::move(done));
    }
    void graphGet(const std::string& path, const std::map<std::string, std::string>& params,
                  std::function<void(const nlohmann::json&)> done) override {
        graphCalls.push_back({path, params});
        graphWaiting_.push_back(std::move(done));
    }
    std::string accessToken() const override { return loggedIn_ ? token : std::string(); }

    // The oldest waiting login or Graph read is answered at the next poll(); false when
    // none waits.
    bool answerLogin(const LoginOutcome& outcome) {
        if (loginsWaiting_.empty()) return false;
        auto done = std::move(loginsWaiting_.front());
        loginsWaiting_.pop_front();
        queued_.push_back([this, done, outcome] {
            if (outcome.success) loggedIn_ = true;
            done(outcome);
        });
        return true;
    }
    bool answerGraph(const nlohmann::json& reply) {
        if (graphWaiting_.empty()) return false;
        auto done = std::move(graphWaiting_.front());
        graphWaiting_.pop_front();
        queued_.push_back([done, reply] { done(reply); });
        return true;
    }
    std::size_t loginsWaiting() const { return loginsWaiting_.size(); }
    std::size_t graphWaiting() const { return graphWaiting_.size(); }

    void poll() {
        auto now = std::move(queued_);
        queued_.clear();
        for (auto& f : now) f();
    }

    std::vector<std::string> inits;
    bool loggingOn = false;
    std::vector<std::vector<std::string>> logins;
    std::vector<GraphCall> graphCalls;

  private:
    bool loggedIn_ = false;
    std::deque<std::function<void(const LoginOutcome&)>> loginsWaiting_;
    std::deque<std::function<void(const nlohmann::json&)>> graphWaiting_;
    std::vector<std::function<void()>> queued_;
};

}  // namespace plat
