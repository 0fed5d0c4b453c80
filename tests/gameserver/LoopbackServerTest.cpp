#include <curl/curl.h>
#include <gtest/gtest.h>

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

Answer post(int port, const std::string& route, const std::string& body,
            const std::vector<std::string>& extraHeaders = {}) {
    Answer a;
    CURL* curl = curl_easy_init();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + route;
    curl_slist* headers = curl_slist_append(nullptr, "Content-type: application/json");
    for (const auto& h : extraHeaders) headers = curl_slist_append(headers, h.c_str());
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

TEST_F(Loopback, AnIdempotencyKeyInAnyLetterCaseIsHeardOverHttp) {
    const std::string token = gstest::signUpAndIn(server, "0123456789ABCDEF", "Wired");
    server.updatePlayer("0123456789ABCDEF", [](gs::PlayerState& p) { p.diamond = 100; });
    const std::string body = gstest::seal({{"token", token}, {"exchange_diamond", 10}});
    const Answer first = post(port, "/users/exchange", body, {"idempotency-key: wired-1"});
    const Answer again = post(port, "/users/exchange", body, {"Idempotency-Key: wired-1"});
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

}  // namespace
