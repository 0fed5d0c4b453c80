/*
 * Checks the curl-based HTTP client against a real server on the loopback interface. start()
 * either returns a handle or returns null with a reason; after that, results reach the handlers
 * only while the test calls poll(). record() turns the handler calls into lines of a Report, and
 * pollUntil() drives the client until a condition holds. The server answers on its own thread,
 * while the client and its handlers run on the test's thread.
 */
#include <gtest/gtest.h>

// Debian's compiled cpp-httplib is built with these; the header must agree with it.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/CurlHttpClient.h"

namespace {

// A loopback server on a free port, serving on a thread of its own.
class LocalServer {
  public:
    LocalServer() {
        server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            // Atomic because a test reads it while the server's thread may still be counting.
            ++served;
            contentType = req.get_header_value("Content-type");
            res.set_content("echo:" + req.body, "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        server.Get(R"(/missing.*)", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        // Binding comes before the thread starts, so the port is known and can be used in
        // addresses as soon as the constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        // Started in the constructor's body, when the members declared after the thread are
        // initialised too.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();  // so that stop() reaches it
    }
    ~LocalServer() {
        // The thread sits in listen_after_bind() until stop() ends it; joining first would wait
        // forever.
        server.stop();
        thread.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string contentType;  // written on the server's thread before the reply is sent
    std::atomic<int> served{0};
};

// What one load reported, in order.
struct Report {
    std::vector<std::string> events;
    bool finished = false;
};

// Each handler shares ownership of the report, so a late call still has somewhere to write.
// Success and failure both set finished, which ends the polling either way.
plat::HttpHandlers record(const std::shared_ptr<Report>& r) {
    plat::HttpHandlers h;
    h.onStatus = [r](int status) { r->events.push_back("status " + std::to_string(status)); };
    h.onComplete = [r](const std::string& body) {
        r->events.push_back("complete " + body);
        r->finished = true;
    };
    // Leaves out the error text, so the tests do not depend on its wording.
    h.onIOError = [r](const std::string&) {
        r->events.push_back("ioerror");
        r->finished = true;
    };
    return h;
}

// Polls as the frame loop would, waiting on the sockets between polls (no sleeps).
void pollUntil(plat::CurlHttpClient& client, const std::function<bool()>& done) {
    // At most 2000 rounds of up to 50 ms of waiting, about 100 seconds. If the answer never comes
    // the loop just ends, and the caller's own checks fail.
    for (int i = 0; i < 2000 && !done(); ++i) {
        client.waitForActivity(50);
        client.poll();
    }
}

std::shared_ptr<Report> load(plat::CurlHttpClient& client, const plat::HttpRequest& request) {
    auto r = std::make_shared<Report>();
    std::string refusal;
    // The handle stays in scope until polling is over, so the load is held for its whole run.
    auto handle = client.start(request, record(r), refusal);
    EXPECT_NE(handle, nullptr) << refusal;
    EXPECT_TRUE(r->events.empty());  // never reported inside start()
    pollUntil(client, [&] { return r->finished; });
    return r;
}

TEST(CurlHttpClient, PostsTextWithItsHeaderAndReportsStatusThenBody) {
    LocalServer server;
    plat::CurlHttpClient client;
    auto r = load(
        client, {"POST", server.url("/echo"), {{"Content-type", "application/json"}}, "{\"a\":1}"});
    EXPECT_EQ(r->events, (std::vector<std::string>{"status 200", "complete echo:{\"a\":1}"}));
    EXPECT_EQ(server.contentType, "application/json");
    // A finished load no longer counts as active.
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST(CurlHttpClient, ErrorStatusIsACompletionWithTheBody) {
    LocalServer server;
    plat::CurlHttpClient client;
    auto r = load(client, {"GET", server.url("/missing/a/b"), {}, ""});
    // A 404 is still an answer from the server, so it goes to onComplete with its body; onIOError
    // is for loads without a usable answer.
    EXPECT_EQ(r->events, (std::vector<std::string>{"status 404", "complete not here"}));
}

TEST(CurlHttpClient, BodyAboveTheCapIsAnIOError) {
    LocalServer server;
    plat::CurlHttpClient::Options options;
    // Below the 5000 bytes that /big sends, so the cap is passed partway through the body.
    options.maxBodyBytes = 4096;
    plat::CurlHttpClient client(options);
    auto r = load(client, {"GET", server.url("/big"), {}, ""});
    ASSERT_EQ(r->events.size(), 2u);
    EXPECT_EQ(r->events[1], "ioerror");
}

TEST(CurlHttpClient, NobodyListeningIsAnIOError) {
    int port = 0;
    {
        LocalServer gone;
        // Takes a port that was just in use and whose server has stopped by the end of this block,
        // so connecting to it should be refused.
        port = gone.port;
    }
    plat::CurlHttpClient client;
    auto r = load(client, {"GET", "http://127.0.0.1:" + std::to_string(port) + "/", {}, ""});
    // Status 0 stands for no HTTP answer at all, and it is reported before the error just as a
    // real status comes before the body.
    EXPECT_EQ(r->events, (std::vector<std::string>{"status 0", "ioerror"}));
}

TEST(CurlHttpClient, RefusesWhatItCannotStart) {
    plat::CurlHttpClient client;
    // In turn: two schemes other than HTTP, text that is no address, a method the client does not
    // take, a header value whose line break would smuggle in a second header, and a header name
    // with a space.
    const plat::HttpRequest bad[] = {
        {"GET", "ftp://127.0.0.1/x", {}, ""},
        {"GET", "file:///etc/passwd", {}, ""},
        {"GET", "not an address", {}, ""},
        {"PUT", "http://127.0.0.1/x", {}, ""},
        {"POST", "http://127.0.0.1/x", {{"X-A", "1\r\nX-B: 2"}}, ""},
        {"POST", "http://127.0.0.1/x", {{"Bad Name", "1"}}, ""},
    };
    for (const auto& request : bad) {
        std::string refusal;
        auto r = std::make_shared<Report>();
        EXPECT_EQ(client.start(request, record(r), refusal), nullptr) << request.url;
        EXPECT_FALSE(refusal.empty());
        EXPECT_EQ(refusal.find("passwd"), std::string::npos);  // never quotes the address
    }
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST(CurlHttpClient, AbandonedLoadReportsNothing) {
    LocalServer server;
    plat::CurlHttpClient client;
    auto abandoned = std::make_shared<Report>();
    auto kept = std::make_shared<Report>();
    std::string refusal;
    // Both loads are started before the first poll, so the abandoned one is already under way when
    // it is given up.
    auto a = client.start({"POST", server.url("/echo"), {}, "a"}, record(abandoned), refusal);
    auto b = client.start({"POST", server.url("/echo"), {}, "b"}, record(kept), refusal);
    ASSERT_TRUE(a && b);
    a->abandon();
    // Waiting for the other load gives the client real work to poll, during which a report for the
    // abandoned one would show up.
    pollUntil(client, [&] { return kept->finished; });
    EXPECT_TRUE(abandoned->events.empty());
    EXPECT_EQ(kept->events.back(), "complete echo:b");
    b->abandon();  // after the report: harmless
}

TEST(CurlHttpClient, HandlersMayStartTheNextLoad) {
    LocalServer server;
    plat::CurlHttpClient client;
    auto second = std::make_shared<Report>();
    std::shared_ptr<plat::HttpLoad> next;
    plat::HttpHandlers first;
    first.onComplete = [&](const std::string&) {
        std::string refusal;
        // Runs inside poll(), so the client must allow a new load to be added while it is
        // reporting a finished one. The handle goes to next because it has to outlast this
        // handler.
        next = client.start({"POST", server.url("/echo"), {}, "2"}, record(second), refusal);
    };
    std::string refusal;
    auto a = client.start({"POST", server.url("/echo"), {}, "1"}, first, refusal);
    pollUntil(client, [&] { return second->finished; });
    EXPECT_EQ(second->events, (std::vector<std::string>{"status 200", "complete echo:2"}));
}

// A request leaves when its load starts, on a new connection and on a kept one alike, so
// that its answer can be reported by the very next poll.
TEST(CurlHttpClient, ARequestLeavesWhenItsLoadStarts) {
    LocalServer server;
    plat::CurlHttpClient client;
    // The first round opens the connection; the second can use the one that was kept.
    for (int call = 1; call <= 2; ++call) {
        auto r = std::make_shared<Report>();
        std::string refusal;
        auto handle = client.start({"POST", server.url("/echo"), {}, std::to_string(call)},
                                   record(r), refusal);
        ASSERT_NE(handle, nullptr) << refusal;
        // No poll: only what start() sent can reach the server.
        for (int i = 0; i < 200 && server.served < call; ++i) {
            // Up to 200 waits of 10 ms, so a request that was not sent fails the check after about
            // two seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(server.served, call) << "call " << call << " waited for a poll";
        pollUntil(client, [&] { return r->finished; });
        EXPECT_EQ(r->events.back(), "complete echo:" + std::to_string(call));
    }
}

TEST(CurlHttpClient, LoadsOutliveTheirClientSafely) {
    std::shared_ptr<plat::HttpLoad> handle;
    {
        plat::CurlHttpClient client;
        std::string refusal;
        // Nothing has to listen on this port: the client is destroyed without a single poll, while
        // the load is still unfinished.
        handle = client.start({"GET", "http://127.0.0.1:9/", {}, ""}, {}, refusal);
        ASSERT_NE(handle, nullptr);
    }
    // The client is gone by now, so the handle must not reach back into it.
    handle->abandon();
}

}  // namespace
