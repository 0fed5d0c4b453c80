#include "gameserver/LoopbackServer.h"

#include <httplib.h>

#include <chrono>
#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

#include "gameserver/GameServer.h"

namespace gs {

namespace {

// Workers made as connections come, up to a bound, and kept for the next ones: a connection
// never waits behind another while fewer than the bound are open.
class ConnectionWorkers : public httplib::TaskQueue {
  public:
    explicit ConnectionWorkers(std::size_t most) : most_(most) {}
    ~ConnectionWorkers() override = default;

    void enqueue(std::function<void()> fn) override {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(fn));
            if (idle_ < jobs_.size() && threads_.size() < most_) {
                threads_.emplace_back([this] { work(); });
            }
        }
        ready_.notify_one();
    }

    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        ready_.notify_all();
        for (auto& t : threads_) t.join();
    }

  private:
    void work() {
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock lock(mutex_);
                ++idle_;
                ready_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
                --idle_;
                if (jobs_.empty()) return;  // ending, nothing left
                fn = std::move(jobs_.front());
                jobs_.pop_front();
            }
            fn();
        }
    }

    const std::size_t most_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool ending_ = false;
};

// A length that is not a plain number counts as too large.
bool bodyTooLarge(const std::string& length) {
    if (length.empty()) return false;
    if (length.size() > 9 || length.find_first_not_of("0123456789") != std::string::npos) {
        return true;
    }
    return std::stoul(length) > LoopbackServer::kMaxBodyBytes;
}

}  // namespace

LoopbackServer::LoopbackServer(GameServer& server)
    : game_(server), http_(std::make_unique<httplib::Server>()) {
    // Headers and body leave in two writes; without this the body waits for the client's
    // delayed acknowledgement of the headers.
    http_->set_tcp_nodelay(true);
    http_->new_task_queue = [] { return new ConnectionWorkers(kMaxConnections); };
    http_->set_read_timeout(kReadTimeoutSeconds, 0);
    http_->set_keep_alive_timeout(kKeepAliveSeconds);
    http_->set_keep_alive_max_count(1000);
    // A chunked body is cut off at the bound as it comes; one with a length, before.
    http_->set_payload_max_length(kMaxBodyBytes);
    http_->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (bodyTooLarge(req.get_header_value("Content-Length"))) {
            res.status = 413;
            res.set_header("Connection", "close");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    auto serve = [this](const httplib::Request& req, httplib::Response& res) {
        plat::HttpRequest request;
        request.method = req.method;
        request.url = req.target;
        for (const auto& [name, value] : req.headers) request.headers[name] = value;
        request.body = req.body;
        const Reply reply = game_.handleScripted(request);

        std::unique_lock lock(mutex_);
        if (reply.neverAnswer) {
            released_.wait(lock, [this] { return stopping_; });
        } else if (reply.delayMs > 0) {
            released_.wait_for(lock, std::chrono::milliseconds(reply.delayMs),
                               [this] { return stopping_; });
        }
        lock.unlock();
        if (reply.ioError || reply.neverAnswer) {
            // Headers promise a body that never comes: the client sees the connection break.
            res.status = 200;
            res.set_content_provider(16, "text/plain",
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.status = reply.response.status;
        res.set_content(reply.response.body, "text/plain");
    };
    http_->Post(".*", serve);
    http_->Get(".*", serve);
    http_->Put(".*", serve);
    http_->Delete(".*", serve);
}

LoopbackServer::~LoopbackServer() {
    stop();
    if (thread_.joinable()) thread_.join();
}

int LoopbackServer::bind(const std::string& host, int port) {
    const int bound = port == 0                         ? http_->bind_to_any_port(host)
                      : http_->bind_to_port(host, port) ? port
                                                        : -1;
    if (bound <= 0) {
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    }
    port_ = bound;
    return bound;
}

void LoopbackServer::run() {
    http_->listen_after_bind();
}

void LoopbackServer::start() {
    thread_ = std::thread([this] {
        run();
        ended_ = true;
    });
    // A stop() before the accept loop runs would be missed and leave the join hanging.
    while (!http_->is_running() && !ended_) std::this_thread::yield();
}

void LoopbackServer::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    http_->stop();
}

}  // namespace gs
