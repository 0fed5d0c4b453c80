#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "ServerCall.h"
#include "gameserver/LoopbackServer.h"

using nlohmann::json;

namespace {

struct Answer {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
};

size_t collect(char* data, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(data, size * n);
    return size * n;
}

// A GET, or a POST of the body.
Answer send(const std::string& method, const std::string& host, int port, const std::string& route,
            const std::string& body, long timeoutMs = 0,
            const std::vector<std::string>& extraHeaders = {}) {
    Answer a;
    CURL* curl = curl_easy_init();
    if (timeoutMs > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    const std::string url = "http://" + host + ":" + std::to_string(port) + route;
    curl_slist* headers = curl_slist_append(nullptr, "Content-type: application/json");
    for (const auto& h : extraHeaders) headers = curl_slist_append(headers, h.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &a.body);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    a.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &a.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return a;
}

Answer post(int port, const std::string& route, const std::string& body, long timeoutMs = 0,
            const std::vector<std::string>& extraHeaders = {}) {
    return send("POST", "127.0.0.1", port, route, body, timeoutMs, extraHeaders);
}

// The machine's first IPv4 address beyond loopback; empty when it has none.
std::string networkAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::string found;
    for (ifaddrs* i = list; i && found.empty(); i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || (i->ifa_flags & IFF_LOOPBACK) ||
            !(i->ifa_flags & IFF_UP)) {
            continue;
        }
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) found = text;
    }
    freeifaddrs(list);
    return found;
}

// A raw connection to the server that sends what it is told and reads what comes back,
// waiting at most waitSeconds for each read.
class RawConnection {
  public:
    RawConnection(int port, int waitSeconds) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval tv{waitSeconds, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~RawConnection() { ::close(fd_); }
    bool connected() const { return connected_; }
    void send(const std::string& bytes) {
        (void)!::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    // What the server sent before it closed, went quiet or finished a reply's headers;
    // `closed` when it closed.
    std::string read(bool& closed) {
        std::string got;
        char buf[4096];
        closed = false;
        while (got.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n == 0) closed = true;
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }

  private:
    int fd_;
    bool connected_ = false;
};

class Loopback : public ::testing::Test {
  protected:
    void SetUp() override {
        server.keepRequestLog();
        port = http.bind("127.0.0.1", 0);
        http.start();
    }

    gs::GameServer server;
    gs::LoopbackServer http{server};
    int port = 0;
};

TEST_F(Loopback, ServesTheEnvelopeOverHttp) {
    ASSERT_GT(port, 0);
    const Answer a = post(port, "/version/", gstest::seal({{"os", "ANDROID"}, {"language", "en"}}));
    ASSERT_EQ(a.code, CURLE_OK);
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(gstest::openReply({200, a.body})["result"], 1);
    EXPECT_EQ(server.requestsTo(gs::VERSION).size(), 1u);
}

TEST_F(Loopback, AnIdempotencyKeyInAnyLetterCaseIsHeardOverHttp) {
    const std::string token = gstest::signUpAndIn(server, "0123456789ABCDEF", "Wired");
    server.updatePlayer("0123456789ABCDEF", [](gs::PlayerState& p) { p.diamond = 100; });
    const std::string body = gstest::seal({{"token", token}, {"exchange_diamond", 10}});
    const Answer first = post(port, "/users/exchange", body, 0, {"idempotency-key: wired-1"});
    const Answer again = post(port, "/users/exchange", body, 0, {"Idempotency-Key: wired-1"});
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(gstest::openReply({200, again.body}), gstest::openReply({200, first.body}));
    EXPECT_EQ(server.player("0123456789ABCDEF")->diamond, 90);
}

TEST_F(Loopback, ScriptedStatusAndBrokenReplyHappenOnTheWire) {
    gs::ReplyScript failing;
    failing.httpStatus = 500;
    failing.rawBody = "down";
    server.script(gs::VERSION, failing);
    const Answer a = post(port, "/version/", gstest::seal(json::object()));
    EXPECT_EQ(a.status, 500);
    EXPECT_EQ(a.body, "down");

    gs::ReplyScript broken;
    broken.ioError = true;
    server.script(gs::VERSION, broken);
    EXPECT_NE(post(port, "/version/", gstest::seal(json::object())).code, CURLE_OK);

    EXPECT_EQ(post(port, "/version/", gstest::seal(json::object())).code, CURLE_OK);
}

TEST_F(Loopback, RefusesABodyFarAboveAnyCallFromItsHeaders) {
    // Sent whole: refused without being opened.
    const Answer big = post(port, "/version/", std::string(1 << 20, 'A'));
    ASSERT_EQ(big.code, CURLE_OK);
    EXPECT_EQ(big.status, 413);
    EXPECT_TRUE(server.requests().empty());

    // Only the headers of a 10 MB body: the refusal comes without waiting for the body.
    RawConnection raw(port, 3);
    ASSERT_TRUE(raw.connected());
    raw.send("POST /version/ HTTP/1.1\r\nHost: x\r\nContent-Length: 10000000\r\n\r\n");
    bool closed = false;
    EXPECT_EQ(raw.read(closed).rfind("HTTP/1.1 413", 0), 0u);

    // A body within the bound is still opened and answered.
    const Answer small = post(port, "/version/", std::string(32 * 1024, 'A'));
    EXPECT_EQ(small.status, 400);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(Loopback, SlowConnectionsHoldOnlyThemselves) {
    // More half-sent requests than a fixed pool of workers has: each holds a worker until
    // the server gives up on it.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port, 3));
        ASSERT_TRUE(slow.back()->connected());
        slow.back()->send("P");
    }
    const Answer a =
        post(port, "/version/", gstest::seal({{"os", "ANDROID"}, {"language", "en"}}), 3000);
    ASSERT_EQ(a.code, CURLE_OK) << "a player waited behind the slow connections";
    EXPECT_EQ(a.status, 200);

    // A connection that stops half-way through its headers is closed by the server.
    bool closed = false;
    slow.front()->read(closed);
    EXPECT_TRUE(closed);
}

// The Graph stand-in approves logins for anyone who asks: a server listening beyond loopback
// answers it only at a loopback address, unless its config opens it.
TEST(GraphReach, TheGraphAnswersRequestsThatReachedALoopbackAddressOnly) {
    const struct {
        const char* at;
        bool opened;
        bool served;
    } cases[] = {
        {"127.0.0.1", false, true},         {"127.1.2.3", false, true},  {"::1", false, true},
        {"::ffff:127.0.0.1", false, true},  {"192.0.2.2", false, false}, {"fd00::2", false, false},
        {"::ffff:192.0.2.2", false, false}, {"", false, false},          {"192.0.2.2", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.at) + (c.opened ? ", opened" : ""));
        gs::ServerConfig config;
        config.graphBeyondLoopback = c.opened;
        gs::GameServer server(config);
        plat::HttpRequest picture;
        picture.method = "GET";
        picture.url = "/graph/100002/picture";
        EXPECT_EQ(server.handleAt(picture, c.at).response.status, c.served ? 200 : 404);
        // The game's routes are served wherever the request arrived.
        const auto version = server.handleAt(
            gstest::request("/version/", {{"os", "ANDROID"}, {"language", "en"}}), c.at);
        EXPECT_EQ(gstest::openReply(version.response)["result"], 1);
    }
}

TEST(GraphReach, OverTheNetworkTheGraphIsServedOnlyAtLoopbackUnlessOpened) {
    const std::string network = networkAddress();
    if (network.empty()) GTEST_SKIP() << "this machine has no address beyond loopback";
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "opened" : "not opened");
        gs::ServerConfig config;
        config.graphBeyondLoopback = opened;
        gs::GameServer server(config);
        gs::LoopbackServer http(server);
        const int port = http.bind("0.0.0.0", 0);
        http.start();
        EXPECT_EQ(send("GET", "127.0.0.1", port, "/graph/100002/picture", "").status, 200);
        EXPECT_EQ(send("GET", network, port, "/graph/100002/picture", "").status,
                  opened ? 200 : 404);
        const Answer version = send("POST", network, port, "/version/",
                                    gstest::seal({{"os", "ANDROID"}, {"language", "en"}}));
        EXPECT_EQ(gstest::openReply({200, version.body})["result"], 1);
    }
}

}  // namespace
