#include "SessionManager.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "Protocol.h"
#include "lib/net/Transmitter.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Platform.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/net/IdempotencyKey.h"
#include "util/CryptoHelper.h"
#include "util/EventManager.h"

namespace {
std::shared_ptr<SessionManager>& slot() {
    static std::shared_ptr<SessionManager> instance;
    return instance;
}

bool validKey(const std::string& key) {
    return key.size() == 8 && std::all_of(key.begin(), key.end(),
                                          [](unsigned char c) { return c >= 0x20 && c < 0x7F; });
}
}  // namespace

SessionManager::SessionManager(Token) {
    // Development defaults until init; nothing calls before it.
    if (plat::hasPlatform() && plat::platform().settings) {
        const auto& s = *plat::platform().settings;
        if (s.has("SERVER_DEVELOP_URL")) url_ = s.text("SERVER_DEVELOP_URL");
        if (s.has("CIPHER_KEY")) key_ = s.text("CIPHER_KEY");
    }
}

SessionManager& SessionManager::instance() {
    auto& p = slot();
    if (!p) p = plat::create<SessionManager>(Token{});
    return *p;
}

void SessionManager::release() {
    auto& p = slot();
    if (!p) return;
    // Calls not yet finished end here without an outcome.
    p->queue_.clear();
    p->current_.reset();
    p->unanswered_.clear();
    if (p->transmitter_) p->transmitter_->restore();
    p.reset();
}

void SessionManager::init(const std::string& url, const std::string& key, std::int32_t timeout) {
    if (!validKey(key)) throw std::invalid_argument("the cipher key must be 8 ASCII characters");
    url_ = url;
    key_ = key;
    timeout_ = timeout;
    transmitter_ = plat::create<Transmitter>(timeout);
    reportedAtStep_ = 0;
    queue_.clear();
    auto& bus = EventManager::instance();
    bus.register_(NetEvent::STATE_COMPLETE, plat::listener(this, &SessionManager::onReply));
    bus.register_(NetEvent::STATE_IO_ERROR, plat::listener(this, &SessionManager::onFailure));
    bus.register_(NetEvent::STATE_TIMEOUT, plat::listener(this, &SessionManager::onFailure));
    bus.register_(NetEvent::STATE_FAIL, plat::listener(this, &SessionManager::onFailure));
}

void SessionManager::request(std::int32_t protocol, NetParams params, NetCallback onDone,
                             NetCallback onFail) {
    if (!Protocol::isValid(protocol)) return;
    // The queue is the client's own: a queued call must not hold the client.
    std::weak_ptr<SessionManager> owner = self<SessionManager>();
    SessionInfo::Method method = [owner](std::int32_t p, const std::string& route,
                                         const NetParams& fields, std::int32_t timeout) {
        if (auto client = owner.lock()) client->post(p, route, fields, timeout);
    };
    // Queued after an outcome the last step has not seen: from a reply's callback, so not
    // before the next frame.
    const bool afterOutcome = transmitter_ && transmitter_->reported() != reportedAtStep_;
    queue_.push_back({std::make_shared<SessionInfo>(protocol, std::move(params),
                                                    Protocol::ROUTE[protocol], std::move(method),
                                                    timeout_, std::move(onDone), std::move(onFail)),
                      afterOutcome ? steps_ + 1 : 0});
}

void SessionManager::loop() {
    if (!transmitter_) return;
    auto keep = self<SessionManager>();
    if (!transmitter_->busy() && !queue_.empty() && queue_.front().notBeforeStep <= steps_) {
        current_ = queue_.front().call;
        queue_.pop_front();
        current_->execute();
    }
    transmitter_->loop();
    ++steps_;
    reportedAtStep_ = transmitter_->reported();
}

void SessionManager::post(std::int32_t protocol, const std::string& route, const NetParams& params,
                          std::int32_t) {
    // The fields are written now, when the call starts, not when it was queued.
    const JsonValue fields = params.write();
    std::string text = fields.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
    std::map<std::string, std::string> headers;
    if (Protocol::changesAccount(protocol)) {
        const std::string key = keyFor(protocol, operationOf(fields));
        headers[plat::kIdempotencyKeyHeader] = key;
        if (current_ && current_->protocol == protocol) {
            current_->body = text;
            current_->key = key;
        }
    }
    transmitter_->post(protocol, url_ + route, CryptoHelper::encrypt(key_, text), headers);
}

std::string SessionManager::operationOf(const JsonValue& fields) {
    // The token is the call's credential, not part of what it asks: a call retried after a
    // new sign-in carries the new token and is still the same operation.
    JsonValue operation = fields;
    if (operation.is_object()) operation.erase("token");
    return operation.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

std::string SessionManager::keyFor(std::int32_t protocol, const std::string& operation) {
    // A call that had no answer is sent again by its step, with the very same fields, when
    // the player retries it: it is the same operation, which the server may have played.
    for (auto it = unanswered_.begin(); it != unanswered_.end(); ++it) {
        if (it->protocol == protocol && it->operation == operation) {
            std::string key = std::move(it->key);
            unanswered_.erase(it);
            return key;
        }
    }
    return plat::newIdempotencyKey();
}

std::shared_ptr<SessionInfo> SessionManager::takeCurrent(const NetEvent& event) {
    // Negative route numbers belong to another transmitter.
    if (event.protocol < 0 || !current_ || current_->protocol != event.protocol) return nullptr;
    return std::move(current_);
}

void SessionManager::onReply(NetEvent& event) {
    if (event.protocol < 0 || !current_ || current_->protocol != event.protocol) return;
    auto plain = CryptoHelper::decrypt(key_, event.text());
    if (!plain) {
        // Not our envelope: a failure with the raw body, so the reconnect panel (which
        // heard the bus first) can offer a retry.
        plat::trace("reply of route " + std::to_string(event.protocol) +
                    " is not a valid envelope");
        NetEvent failure(NetEvent::STATE_FAIL, event.protocol, event.data());
        EventManager::instance().trigger(failure);
        return;
    }
    auto call = takeCurrent(event);
    if (!call) return;
    event.data(std::move(*plain));
    if (call->onDone) call->onDone(event);
}

void SessionManager::onFailure(NetEvent& event) {
    auto call = takeCurrent(event);
    if (!call) return;
    if (!call->key.empty()) {
        unanswered_.push_back(
            {call->protocol, operationOf(JsonValue::parse(call->body, nullptr, false)), call->key});
        if (unanswered_.size() > kUnansweredKept) unanswered_.pop_front();
    }
    if (call->onFail) call->onFail(event);
}
