#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/Http.h"

namespace plat {

class Scheduler;

// How the next request is answered.
struct HttpScript {
    // Virtual ms from the start to the answer; the answer comes on the first poll at or
    // after that time, and never in the poll (or frame) that started the load.
    std::int64_t delayMs = 0;
    bool neverAnswer = false;            // the server acts, its answer is lost
    std::optional<int> status;           // in place of the handler's status
    std::optional<std::string> body;     // a raw body in place of the handler's
    std::optional<std::string> ioError;  // this I/O error instead; the server is not asked
    std::optional<std::string> refuse;   // start() refuses with this reason

    static HttpScript delayed(std::int64_t ms) {
        HttpScript s;
        s.delayMs = ms;
        return s;
    }
    static HttpScript never() {
        HttpScript s;
        s.neverAnswer = true;
        return s;
    }
    // The handler's answer with this status and, when given, this raw body.
    static HttpScript answer(int status, std::optional<std::string> body = std::nullopt) {
        HttpScript s;
        s.status = status;
        s.body = std::move(body);
        return s;
    }
    static HttpScript rawBody(std::string body) {
        HttpScript s;
        s.body = std::move(body);
        return s;
    }
    static HttpScript failing(std::string reason) {
        HttpScript s;
        s.ioError = std::move(reason);
        return s;
    }
    static HttpScript refused(std::string reason) {
        HttpScript s;
        s.refuse = std::move(reason);
        return s;
    }
};

// The transport of tests: hands each request to a handler in the same process (the local
// game server's, say) when it starts, and reports the answer from a later poll, as the
// script says. Time is the scheduler's virtual clock; without one a delay counts polls.
class InProcessHttpClient : public HttpClient {
  public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    explicit InProcessHttpClient(Handler handler = {}, std::shared_ptr<Scheduler> clock = nullptr);
    ~InProcessHttpClient() override;

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    // Scripts for the next starts, one each, oldest first; then the default script.
    void scriptNext(HttpScript script) { scripts_.push_back(std::move(script)); }
    void setDefaultScript(HttpScript script) { default_ = std::move(script); }

    // Every request that reached start(), refused ones included.
    const std::vector<HttpRequest>& requests() const { return log_; }
    void clearRequests() { log_.clear(); }
    std::size_t inFlight() const;

    std::shared_ptr<HttpLoad> start(const HttpRequest& request, HttpHandlers handlers,
                                    std::string& refusal) override;
    void poll() override;

    struct Pending;

  private:
    std::int64_t now() const;

    Handler handler_;
    std::shared_ptr<Scheduler> clock_;
    std::deque<HttpScript> scripts_;
    HttpScript default_;
    std::vector<HttpRequest> log_;
    std::shared_ptr<std::vector<std::shared_ptr<Pending>>> pending_;
    std::uint64_t polls_ = 0;
    bool polling_ = false;
};

}  // namespace plat
