#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "lib/net/SessionInfo.h"
#include "platform/core/Object.h"

class Transmitter;

// The only road to the game server: queues calls and sends them one at a time through the
// envelope (JSON, DES-ECB, Base64), then hands each call exactly one outcome.
class SessionManager : public plat::Object {
    struct Token {};

  public:
    explicit SessionManager(Token);
    static SessionManager& instance();
    // Drops the instance and its calls; the next instance() makes a fresh one. For the end
    // of a run and for tests, after EventManager::destroy().
    static void release();

    // Throws std::invalid_argument for a key that is not 8 ASCII characters.
    void init(const std::string& url, const std::string& key, std::int32_t timeout);
    // Queues a call to the route of that number; numbers outside the table are ignored.
    void request(std::int32_t protocol, NetParams params = {}, NetCallback onDone = nullptr,
                 NetCallback onFail = nullptr);
    // The per-frame step: starts the oldest queued call when idle, then polls the time-out.
    // A call queued after an outcome of this frame (from a reply's callback) waits for the
    // next frame's step.
    void loop();

    const std::string& url() const { return url_; }
    std::int32_t timeout() const { return timeout_; }
    const std::shared_ptr<Transmitter>& transmitter() const { return transmitter_; }
    std::size_t queued() const { return queue_.size(); }

  private:
    void post(std::int32_t protocol, const std::string& route, const NetParams& params,
              std::int32_t timeout);
    void onReply(NetEvent& event);
    void onFailure(NetEvent& event);
    // The current call, taken once: one outcome per call.
    std::shared_ptr<SessionInfo> takeCurrent(const NetEvent& event);
    // What a call asks for: its fields without the token, as one text.
    static std::string operationOf(const JsonValue& fields);
    // The Idempotency-Key of a call starting now: that of the unanswered call of the route
    // that asked for the same, else a new one.
    std::string keyFor(std::int32_t protocol, const std::string& operation);

    std::string url_;
    std::string key_;
    std::int32_t timeout_ = 10000;
    std::shared_ptr<Transmitter> transmitter_;
    struct Queued {
        std::shared_ptr<SessionInfo> call;
        std::uint64_t notBeforeStep;  // the first per-frame step that may start it
    };
    std::deque<Queued> queue_;
    std::uint64_t steps_ = 0;           // per-frame steps run
    std::uint64_t reportedAtStep_ = 0;  // the transmitter's outcomes as the last step ended
    std::shared_ptr<SessionInfo> current_;
    // Calls that changed (or may have changed) the account and got no answer, oldest first.
    struct Unanswered {
        std::int32_t protocol;
        std::string operation;
        std::string key;
    };
    static constexpr std::size_t kUnansweredKept = 16;
    std::deque<Unanswered> unanswered_;
};
