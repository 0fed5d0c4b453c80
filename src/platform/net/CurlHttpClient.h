#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/Http.h"

namespace plat {

// HTTP over libcurl's multi interface. start() only queues the transfer; poll() moves every
// transfer on without waiting and reports the finished ones, so a frame never blocks on the
// network. Only http and https, no redirects, TLS peer and host verification on.
class CurlHttpClient : public HttpClient {
  public:
    struct Options {
        long connectTimeoutMs = 10000;
        long totalTimeoutMs = 60000;  // a safety net; callers keep their own time-outs
        std::size_t maxBodyBytes = std::size_t{4} << 20;  // a larger body is an I/O error
        std::string caBundle;                             // empty: the system's
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpLoad> start(const HttpRequest& request, HttpHandlers handlers,
                                    std::string& refusal) override;
    void poll() override;

    std::size_t activeCount() const;
    // Waits up to timeoutMs for network activity of the loads in flight. For tools and
    // tests that drive the client by hand; a frame never waits.
    void waitForActivity(int timeoutMs);

    struct Core;
    struct Transfer;

  private:
    std::shared_ptr<Core> core_;
};

}  // namespace plat
