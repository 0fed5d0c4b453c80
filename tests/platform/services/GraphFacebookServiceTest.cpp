// The desktop's Facebook over the Graph: the device login's outcomes and Graph reads that
// answer once, later, whatever the network does.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/InProcessHttpClient.h"
#include "platform/services/GraphFacebookService.h"

namespace {

using Outcome = plat::FacebookService::LoginOutcome;

class GraphFacebook : public ::testing::Test {
  protected:
    void SetUp() override {
        http = std::make_shared<plat::InProcessHttpClient>(
            [this](const plat::HttpRequest& r) { return answer(r); }, backend.scheduler());
        backend.setHttp(http);
        service = std::make_shared<plat::GraphFacebookService>("http://graph.test/g");
        plat::GraphFacebookService::Presenter p;
        p.show = [this](const plat::GraphFacebookService::DeviceCode& c) {
            shown.push_back(c.userCode);
        };
        p.hide = [this] { ++hidden; };
        service->setPresenter(p);
    }
    plat::HttpResponse answer(const plat::HttpRequest& r) {
        if (r.url.find("/device/login_status") != std::string::npos) {
            ++polls;
            if (!statusBody.empty()) return {statusCode, statusBody};
            if (status.empty())
                return {400,
                        R"({"error":{"message":"authorization_pending","error_subcode":1349174}})"};
            return {status == "token" ? 200 : 400,
                    status == "token" ? R"({"access_token":"GRAPHsecret"})"
                                      : R"({"error":{"message":")" + status + R"("}})"};
        }
        if (r.url.find("/device/login") != std::string::npos) return {200, loginBody};
        lastGet = r.url;
        return {200, getBody};
    }
    std::vector<Outcome> login() {
        auto outcomes = std::make_shared<std::vector<Outcome>>();
        service->login({"email"}, [outcomes](const Outcome& o) { outcomes->push_back(o); });
        results = outcomes;
        return *outcomes;
    }

    plat::HeadlessBackend backend;
    std::shared_ptr<plat::InProcessHttpClient> http;
    std::shared_ptr<plat::GraphFacebookService> service;
    std::vector<std::string> shown;
    int hidden = 0;
    int polls = 0;
    std::string loginBody =
        R"({"code":"c1","user_code":"ABCD-1234","verification_uri":"http://graph.test/g/device","expires_in":60,"interval":5})";
    std::string status;      // "" pending, "token", or an error message
    std::string statusBody;  // the poll's answer as it is, when set
    int statusCode = 400;
    std::string lastGet;
    std::string getBody = R"({"id":"1"})";
    std::shared_ptr<std::vector<Outcome>> results;
};

TEST_F(GraphFacebook, TheCodeIsShownAndPolledUntilConfirmed) {
    EXPECT_TRUE(login().empty());
    backend.advanceFrames(2);
    EXPECT_EQ(shown, std::vector<std::string>{"ABCD-1234"});
    backend.advanceMs(5100);
    EXPECT_EQ(polls, 1);
    EXPECT_TRUE(results->empty());
    status = "token";
    backend.advanceMs(5100);
    ASSERT_EQ(results->size(), 1u);
    EXPECT_TRUE((*results)[0].success);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(service->accessToken(), "GRAPHsecret");
    // A Graph read carries the token; the reply comes on a later frame, once.
    int answers = 0;
    service->graphGet("/me", {{"fields", "name,email"}}, [&](const nlohmann::json& j) {
        ++answers;
        EXPECT_EQ(j.value("id", ""), "1");
    });
    EXPECT_EQ(answers, 0);
    backend.advanceFrames(2);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(lastGet, "http://graph.test/g/me?fields=name%2Cemail&access_token=GRAPHsecret");
}

TEST_F(GraphFacebook, ADeclinedOrExpiredCodeFailsAndACancelIsACancel) {
    status = "authorization_declined";
    login();
    backend.advanceMs(5200);
    ASSERT_EQ(results->size(), 1u);
    EXPECT_FALSE((*results)[0].success);
    EXPECT_EQ((*results)[0].error, std::optional<std::string>("authorization_declined"));

    status.clear();  // never confirmed: the code runs out after its minute
    login();
    backend.advanceMs(61000);
    ASSERT_EQ(results->size(), 1u);
    EXPECT_FALSE((*results)[0].success);
    EXPECT_TRUE((*results)[0].error);

    login();
    backend.advanceFrames(2);
    service->cancelLogin();
    ASSERT_EQ(results->size(), 1u);
    EXPECT_TRUE((*results)[0].cancelled);
    EXPECT_EQ(service->accessToken(), "");
}

TEST_F(GraphFacebook, AGraphReadThatFailsStillAnswersOnceWithAnEmptyObject) {
    for (auto script : {plat::HttpScript::failing("down"), plat::HttpScript::rawBody("not json"),
                        plat::HttpScript::refused("bad address")}) {
        http->scriptNext(script);
        int answers = 0;
        nlohmann::json got = nullptr;
        service->graphGet("/me/friends", {}, [&](const nlohmann::json& j) {
            ++answers;
            got = j;
        });
        EXPECT_EQ(answers, 0);
        backend.advanceFrames(3);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(got, nlohmann::json::object());
    }
}

// Fields of another JSON type read as missing and numbers past any range clamp; neither
// throws out of the frame loop nor stops the login on its own.
TEST_F(GraphFacebook, AnswerFieldsOfAnotherTypeOrPastTheirRangeAreReadSafely) {
    const struct {
        const char* why;
        std::string login;   // the device login's answer
        std::string status;  // the poll's answer (400), or empty for "still waiting"
        std::int64_t firstPollMs;
        bool ends;  // the first poll ends the login (as a failure)
        int statusCode = 400;
    } cases[] = {
        {"times as texts", R"({"code":"c1","user_code":"U","expires_in":"600","interval":"5"})", "",
         5000, false},
        {"an interval past any integer", R"({"code":"c1","user_code":"U","interval":1e300})", "",
         60000, false},
        {"an expiry past any integer", R"({"code":"c1","user_code":"U","expires_in":1e300})", "",
         5000, false},
        {"an error text as a number", R"({"code":"c1","user_code":"U"})",
         R"({"error":{"message":5,"error_subcode":"1349174"}})", 5000, true},
        {"an error code past any integer", R"({"code":"c1","user_code":"U"})",
         R"({"error":{"message":"no","error_subcode":-1e300}})", 5000, true},
        {"a token as a number", R"({"code":"c1","user_code":"U"})", R"({"access_token":5})", 5000,
         true, 200},
        {"an error as a list", R"({"code":"c1","user_code":"U"})", R"({"error":[1]})", 5000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        loginBody = c.login;
        statusBody = c.status;
        statusCode = c.statusCode;
        const int pollsBefore = polls;
        login();
        backend.advanceFrames(2);
        ASSERT_EQ(shown.back(), "U");
        backend.advanceMs(c.firstPollMs - 200);
        EXPECT_EQ(polls, pollsBefore);
        backend.advanceMs(400);
        EXPECT_EQ(polls, pollsBefore + 1);
        if (c.ends) {
            ASSERT_EQ(results->size(), 1u);
            EXPECT_FALSE((*results)[0].success);
        } else {
            EXPECT_TRUE(results->empty());
            service->cancelLogin();
        }
    }
}

TEST_F(GraphFacebook, AnAnswerNestedTooDeepReadsAsAnEmptyObject) {
    getBody = std::string(100000, '[') + std::string(100000, ']');
    nlohmann::json got = nullptr;
    service->graphGet("/me", {}, [&](const nlohmann::json& j) { got = j; });
    backend.advanceFrames(3);
    EXPECT_EQ(got, nlohmann::json::object());
}

}  // namespace
