#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace plat {

struct HttpRequest {
    std::string method;  // "POST" or "GET"
    std::string url;     // full address, http or https
    std::map<std::string, std::string> headers;
    std::string body;  // POST only
};

struct HttpResponse {
    int status = 0;
    std::string body;
};

// One load in flight. The client reports it from poll(), never inside start(): first the
// status notice (0 when no response arrived), then exactly one of completion (any HTTP
// status, with the body) or I/O error (no usable response: refused, unreachable, TLS,
// timed out, body too large).
class HttpLoad {
  public:
    virtual ~HttpLoad() = default;
    // Nothing is reported after this; the transfer is dropped. Safe to call at any time,
    // also from the load's own handlers and after the client has gone.
    virtual void abandon() = 0;
};

struct HttpHandlers {
    std::function<void(int status)> onStatus;
    std::function<void(const std::string& body)> onComplete;
    std::function<void(const std::string& reason)> onIOError;
};

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    // Returns null and sets `refusal` when the load can't be started at all (a malformed or
    // unsupported address, no resources); nothing is reported for it then. Handlers may
    // start and abandon loads, also from inside poll().
    virtual std::shared_ptr<HttpLoad> start(const HttpRequest& request, HttpHandlers handlers,
                                            std::string& refusal) = 0;
    // Called once per frame by the frame loop (step 3): report finished loads. Never blocks.
    virtual void poll() = 0;
};

}  // namespace plat
