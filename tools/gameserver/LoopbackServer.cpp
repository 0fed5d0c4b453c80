#include "gameserver/LoopbackServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

#include "gameserver/GameServer.h"

namespace gs {

LoopbackServer::LoopbackServer(GameServer& server)
    : game_(server), http_(std::make_unique<httplib::Server>()) {
    auto serve = [this](const httplib::Request& req, httplib::Response& res) {
        plat::HttpRequest request;
        request.method = req.method;
        request.url = req.target;
        for (const auto& [name, value] : req.headers) request.headers[name] = value;
        request.body = req.body;
        const Reply reply = game_.handleAt(request, req.local_addr);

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
