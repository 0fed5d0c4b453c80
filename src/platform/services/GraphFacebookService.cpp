/*
 * Logs a player in by device code and sends Graph reads over the platform's HTTP client. login()
 * asks for a code, onDeviceCode shows it through the presenter, then pollStatus and onStatus take
 * turns on a timer until a token arrives, the code expires, an error comes back or the login is
 * cancelled. All of it works on one shared State, in which a set loginDone means a login is
 * running. endLogin is the way out of a running login, and the token it leaves behind serves later
 * logins and reads.
 */
#include "platform/services/GraphFacebookService.h"

#include <algorithm>
#include <optional>

#include "platform/core/Callback.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/net/Http.h"
#include "platform/time/Scheduler.h"

namespace plat {

namespace {

// The device login's "still waiting" answer; every other error ends the login.
constexpr int kPending = 1349174;
// This one does not end the login either: onStatus asks again, with a longer gap.
constexpr int kSlowDown = 1349172;

// Fields read without throwing: a key of another JSON type reads as missing, and numbers
// go through the one conversion (1e300 clamps instead of being undefined).
std::int64_t integerOr(const nlohmann::json& object, const char* key, std::int64_t fallback) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return fallback;
    // is_number_integer() is true for unsigned values too, and a parsed 600 is stored as unsigned.
    // Those go through double below, since one above the signed range would not fit a direct read;
    // negative integers are read exactly here.
    if (it->is_number_integer() && !it->is_number_unsigned()) return it->get<std::int64_t>();
    return toInt64(it->get<double>());
}

std::optional<std::string> textAt(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

struct GraphFacebookService::State : std::enable_shared_from_this<State> {
    std::string graph;
    std::string appId;
    bool logging = false;
    Presenter presenter;
    std::string token;

    // The login in progress.
    std::function<void(const LoginOutcome&)> loginDone;
    std::string deviceCode;
    std::int64_t intervalMs = 5000;
    std::int64_t deadlineMs = 0;
    TimeoutId poll = 0;
    std::shared_ptr<HttpLoad> loginLoad;

    void log(const std::string& line) const {
        if (logging) trace("Facebook: " + line);
    }

    // One HTTP exchange; the answer is parsed JSON, or null when there is none.
    std::shared_ptr<HttpLoad> send(const std::string& method, const std::string& url,
                                   const std::string& body,
                                   std::function<void(int, const nlohmann::json&)> done) {
        HttpRequest request;
        request.method = method;
        request.url = url;
        request.body = body;
        if (method == "POST") request.headers["Content-type"] = "application/x-www-form-urlencoded";
        // The handlers are separate functions, so the status travels from onStatus to onComplete
        // in shared memory. finished keeps done to a single call.
        auto status = std::make_shared<int>(0);
        auto finished = std::make_shared<bool>(false);
        HttpHandlers h;
        h.onStatus = [status](int s) { *status = s; };
        h.onComplete = [status, finished, done](const std::string& text) {
            if (*finished) return;
            *finished = true;
            auto value = parseWithinDepth<nlohmann::json>(text);
            // Text that is not JSON reaches done as null with its real status; status 0 with null
            // means that no response came.
            done(*status, value.is_discarded() ? nlohmann::json(nullptr) : value);
        };
        h.onIOError = [finished, done](const std::string&) {
            if (*finished) return;
            *finished = true;
            done(0, nullptr);
        };
        std::string refusal;
        auto http = hasPlatform() ? platform().http : nullptr;
        std::shared_ptr<HttpLoad> load =
            http ? http->start(request, std::move(h), refusal) : nullptr;
        if (!load) {
            log("a request could not be started: " + refusal);
            // Still answered once, on a later frame.
            later([done] { done(0, nullptr); }, 0);
        }
        return load;
    }

    TimeoutId later(std::function<void()> f, std::int64_t ms) {
        // Without a scheduler f is dropped, and 0 is returned, which poll also uses for "no
        // timer".
        if (!hasPlatform() || !platform().scheduler) return 0;
        // The scheduled callback owns State until the scheduler lets go of it, so f may use it
        // even if the service is gone.
        auto keep = shared_from_this();
        return platform().scheduler->setTimeout(Callback<>::fn([keep, f] { f(); }), ms);
    }

    // Does nothing when no login runs. loginDone is emptied before anything is called, so a cancel
    // from inside hide() or done returns at once. done comes last because it may start a new
    // login, whose fields the clean-up would otherwise wipe.
    void endLogin(const LoginOutcome& outcome) {
        if (!loginDone) return;
        auto done = std::move(loginDone);
        loginDone = nullptr;
        deviceCode.clear();
        if (poll && hasPlatform() && platform().scheduler) platform().scheduler->clearTimeout(poll);
        poll = 0;
        if (auto load = std::move(loginLoad)) load->abandon();
        if (presenter.hide) presenter.hide();
        log(outcome.success ? "logged in" : outcome.cancelled ? "login cancelled" : "login failed");
        done(outcome);
    }

    void fail(const std::string& why) {
        LoginOutcome o;
        o.error = why;
        endLogin(o);
    }

    void onDeviceCode(int status, const nlohmann::json& reply) {
        loginLoad.reset();
        const auto code = textAt(reply, "code");
        const auto userCode = textAt(reply, "user_code");
        if (status != 200 || !code || !userCode) {
            fail("the device login could not be started");
            return;
        }
        deviceCode = *code;
        DeviceCode shown;
        shown.userCode = *userCode;
        shown.verificationUri = textAt(reply, "verification_uri").value_or("");
        shown.expiresInSeconds = integerOr(reply, "expires_in", 600);
        const std::int64_t interval = integerOr(reply, "interval", 5);
        // Held between 1 and 60 seconds: 0 becomes 1000 ms, 5 becomes 5000 and 300 becomes 60000.
        intervalMs = (interval < 1 ? 1 : interval > 60 ? 60 : interval) * 1000;
        const std::int64_t now = platform().scheduler->nowMs();
        // A day at most, so the deadline stays far inside 64 bits.
        const std::int64_t expires = shown.expiresInSeconds;
        // A reply of 420 sets the deadline 420000 ms from now, 200000 is cut to 86400 seconds, and
        // zero or less counts as 600. The presenter gets the reply's own figure, not the adjusted
        // one.
        deadlineMs = now + (expires > 0 ? std::min<std::int64_t>(expires, 86400) : 600) * 1000;
        if (presenter.show) presenter.show(shown);
        schedulePoll();
    }

    void schedulePoll() {
        std::weak_ptr<State> weak = shared_from_this();
        poll = later(
            [weak] {
                if (auto s = weak.lock()) s->pollStatus();
            },
            intervalMs);
    }

    void pollStatus() {
        poll = 0;
        // show() may cancel the login, and onDeviceCode still arms the timer after it; that timer
        // ends here.
        if (!loginDone) return;
        if (platform().scheduler->nowMs() >= deadlineMs) {
            fail("the login code expired");
            return;
        }
        std::weak_ptr<State> weak = shared_from_this();
        loginLoad =
            send("POST", graph + "/device/login_status", "code=" + percentEncode(deviceCode),
                 [weak](int status, const nlohmann::json& reply) {
                     if (auto s = weak.lock()) s->onStatus(status, reply);
                 });
    }

    void onStatus(int status, const nlohmann::json& reply) {
        loginLoad.reset();
        if (!loginDone) return;
        if (auto access = textAt(reply, "access_token");
            status == 200 && access && !access->empty()) {
            token = std::move(*access);
            LoginOutcome o;
            o.success = true;
            endLogin(o);
            return;
        }
        // value() throws on anything but an object, hence the check before it.
        const nlohmann::json error =
            reply.is_object() ? reply.value("error", nlohmann::json()) : nlohmann::json();
        const std::int64_t sub = integerOr(error, "error_subcode", 0);
        const std::string message = textAt(error, "message").value_or("");
        // Waiting is recognised by subcode or by message, whichever the reply has. A failed
        // request, status 0, is also repeated, so a lost network ends the login only at the
        // deadline.
        if (status == 0 || sub == kPending || message == "authorization_pending") {
            schedulePoll();  // not confirmed yet, or the network hiccuped: ask again
            return;
        }
        if (sub == kSlowDown) {
            // The longer gap lasts for the rest of this login and adds up: 5000, 10000, 15000. The
            // 60-second cap is not applied again.
            intervalMs += 5000;
            schedulePoll();
            return;
        }
        fail(message.empty() ? "the login was refused" : message);
    }

    // Works byte by byte, and unsigned char keeps both table indexes within 0 to 15. A comma,
    // 0x2C, gives digits 2 and 12 and so "%2C"; a two-byte UTF-8 letter gives two such groups.
    static std::string percentEncode(const std::string& text) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string out;
        for (unsigned char c : text) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '-' || c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
        return out;
    }
};

// Trailing slashes are dropped because the paths added to the address begin with one.
GraphFacebookService::GraphFacebookService(std::string graphUrl)
    : state_(std::make_shared<State>()) {
    while (!graphUrl.empty() && graphUrl.back() == '/') graphUrl.pop_back();
    state_->graph = std::move(graphUrl);
}

// The timer's callback keeps State alive, so without clearing it a login in progress would go on
// polling after the service is gone.
GraphFacebookService::~GraphFacebookService() {
    if (state_->poll && hasPlatform() && platform().scheduler)
        platform().scheduler->clearTimeout(state_->poll);
    if (state_->loginLoad) state_->loginLoad->abandon();
}

std::string GraphFacebookService::percentEncode(const std::string& text) {
    return State::percentEncode(text);
}

void GraphFacebookService::setPresenter(Presenter presenter) {
    state_->presenter = std::move(presenter);
}

void GraphFacebookService::cancelLogin() {
    LoginOutcome o;
    o.cancelled = true;
    state_->endLogin(o);
}

bool GraphFacebookService::loggingIn() const {
    return static_cast<bool>(state_->loginDone);
}

void GraphFacebookService::init(const std::string& appId, std::function<void()> ready,
                                bool logging) {
    state_->appId = appId;
    state_->logging = logging;
    if (ready) state_->later(ready, 0);
}

void GraphFacebookService::login(const std::vector<std::string>& permissions,
                                 std::function<void(const LoginOutcome&)> done) {
    if (!done) return;
    if (!state_->token.empty()) {  // one login a run: it is still good
        state_->later(
            [done] {
                LoginOutcome o;
                o.success = true;
                done(o);
            },
            0);
        return;
    }
    if (state_->loginDone) {  // a second ask while one runs ends the first as cancelled
        // The first login has to end before the new callback is stored, or endLogin would answer
        // the new one.
        LoginOutcome o;
        o.cancelled = true;
        state_->endLogin(o);
    }
    state_->loginDone = std::move(done);
    std::string scope;
    for (const auto& p : permissions) scope += (scope.empty() ? "" : ",") + p;
    state_->log("device login started");
    std::weak_ptr<State> weak = state_;
    state_->loginLoad =
        state_->send("POST", state_->graph + "/device/login",
                     "client_id=" + percentEncode(state_->appId) + "&scope=" + percentEncode(scope),
                     [weak](int status, const nlohmann::json& reply) {
                         if (auto s = weak.lock()) s->onDeviceCode(status, reply);
                     });
}

void GraphFacebookService::graphGet(const std::string& path,
                                    const std::map<std::string, std::string>& params,
                                    std::function<void(const nlohmann::json&)> done) {
    // Each parameter ends in "&", so the token can follow directly: "/me" with fields=name gives
    // "/me?fields=name&access_token=" and the token.
    std::string url = state_->graph + path + "?";
    for (const auto& [k, v] : params) url += percentEncode(k) + "=" + percentEncode(v) + "&";
    url += "access_token=" + percentEncode(state_->token);
    state_->log("GET " + path);  // the address carries the token: only the path is told
    // The load is not kept, so neither cancelLogin() nor the destructor stops a read. The status
    // is not passed on: an error reply reaches done as the object it is, and a failed request as
    // an empty object.
    state_->send("GET", url, "", [done](int, const nlohmann::json& reply) {
        // Read as it is: what isn't an object reads as one without keys.
        if (done) done(reply.is_object() ? reply : nlohmann::json::object());
    });
}

std::string GraphFacebookService::accessToken() const {
    return state_->token;
}

}  // namespace plat
