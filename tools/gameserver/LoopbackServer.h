#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace gs {

class GameServer;

// Serves a GameServer over plain HTTP, for play on this machine and the transport's
// integration test. Delays, lost replies and broken connections of the scripts happen here
// for real.
//
// Each connection has a worker of its own, up to kMaxConnections at once, so a slow or idle
// one holds only itself; a connection is dropped after a second without a byte of the
// request it is sending, or kKeepAliveSeconds without a new one. A body above kMaxBodyBytes
// is refused with 413 from its headers, before it is read.
class LoopbackServer {
  public:
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;  // real calls send under 4 KB
    static constexpr std::size_t kMaxConnections = 128;
    static constexpr int kReadTimeoutSeconds = 1;
    static constexpr int kKeepAliveSeconds = 2;

    explicit LoopbackServer(GameServer& server);
    ~LoopbackServer();  // stops and joins
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Binds host:port, 0 taking a free port; returns the port. Throws std::runtime_error.
    int bind(const std::string& host, int port);
    void run();    // serves until stop(); blocks
    void start();  // serves on a thread of its own
    void stop();   // also releases the requests that are never to be answered
    int port() const { return port_; }

  private:
    GameServer& game_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::atomic<bool> ended_{false};
};

}  // namespace gs
