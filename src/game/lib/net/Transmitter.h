#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/net/Http.h"
#include "platform/time/Scheduler.h"

class Clock;
namespace plat {
class Event;
}

// One HTTP request at a time with a polled time-out; the outcome goes on the bus as a
// NetEvent carrying the request's route number. Exactly one outcome per send, and the
// transmitter is idle again (restore) before anyone hears it.
class Transmitter : public plat::Object {
  public:
    explicit Transmitter(std::int32_t timeout);
    ~Transmitter() override;

    // Ignored while busy. POSTs the text with "Content-type: application/json" and the
    // extra headers given.
    void post(std::int32_t protocol, const std::string& url, const std::string& text,
              const std::map<std::string, std::string>& headers = {});
    // Ignored while busy. GETs url with "/" and each element of params appended in order.
    void get(std::int32_t protocol, const std::string& url,
             const std::vector<std::string>& params = {});
    // The time-out's polled step; the owner calls it on every frame.
    void loop();
    // Stops the clock, drops the request in flight and its listeners, clears busy.
    void restore();

    bool busy() const { return busy_; }
    // Outcomes put on the bus so far.
    std::uint64_t reported() const { return reported_; }
    std::int32_t protocol() const { return protocol_; }
    std::int32_t status() const { return status_; }
    std::int32_t timeout() const { return timeout_; }
    const std::shared_ptr<Clock>& timer() const { return timer_; }

  private:
    void send(std::int32_t protocol, plat::HttpRequest request);
    void onStatus(std::uint64_t send, int status);
    void onComplete(std::uint64_t send, const std::string& body);
    void onIOError(std::uint64_t send);
    void onRefused(std::uint64_t send);
    void onClockAlert(plat::Event& event);
    void report(const char* type, std::optional<std::string> data);

    std::shared_ptr<Clock> timer_;
    std::int32_t timeout_;
    bool busy_ = false;
    std::int32_t protocol_ = -1;
    std::int32_t status_ = 0;
    std::shared_ptr<plat::HttpLoad> load_;
    std::uint64_t reported_ = 0;
    std::uint64_t send_ = 0;  // numbers the sends, so a late notice finds itself stale
    plat::TimeoutId refusal_ = 0;
};
