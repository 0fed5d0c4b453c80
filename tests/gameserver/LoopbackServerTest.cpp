#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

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

// A POST of the body, or a GET when there is none.
Answer send(const std::string& host, int port, const std::string& route, const std::string& body) {
    Answer a;
    CURL* curl = curl_easy_init();
    const std::string url = "http://" + host + ":" + std::to_string(port) + route;
    curl_slist* headers = curl_slist_append(nullptr, "Content-type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (!body.empty()) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &a.body);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    a.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &a.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return a;
}

Answer post(int port, const std::string& route, const std::string& body) {
    return send("127.0.0.1", port, route, body);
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
        EXPECT_EQ(send("127.0.0.1", port, "/graph/100002/picture", "").status, 200);
        EXPECT_EQ(send(network, port, "/graph/100002/picture", "").status, opened ? 200 : 404);
        const Answer version =
            send(network, port, "/version/", gstest::seal({{"os", "ANDROID"}, {"language", "en"}}));
        EXPECT_EQ(gstest::openReply({200, version.body})["result"], 1);
    }
}

}  // namespace
