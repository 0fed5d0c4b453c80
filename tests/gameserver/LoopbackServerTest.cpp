#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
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

Answer post(int port, const std::string& route, const std::string& body, long timeoutMs = 0) {
    Answer a;
    CURL* curl = curl_easy_init();
    if (timeoutMs > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + route;
    curl_slist* headers = curl_slist_append(nullptr, "Content-type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &a.body);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    a.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &a.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return a;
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

}  // namespace
