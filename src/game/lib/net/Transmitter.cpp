/*
 * Runs one HTTP request at a time and turns its end into a single NetEvent on the EventManager.
 * post() and get() build the request and hand it to send(), which arms the clock; loop() must then
 * be polled, since the time-out fires only from there. Each ending goes through restore() first
 * and report() second, so a listener can start the next send at once. The send_ number ties every
 * handler to its own send.
 */
#include "lib/net/Transmitter.h"

#include "lib/net/NetEvent.h"
#include "lib/time/Clock.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "util/EventManager.h"

Transmitter::Transmitter(std::int32_t timeout)
    : timer_(std::make_shared<Clock>()), timeout_(timeout) {}

Transmitter::~Transmitter() {
    if (load_) load_->abandon();
    if (refusal_ && plat::hasPlatform() && plat::platform().scheduler)
        plat::platform().scheduler->clearTimeout(refusal_);
}

void Transmitter::post(std::int32_t protocol, const std::string& url, const std::string& text,
                       const std::map<std::string, std::string>& headers) {
    if (busy_) return;
    plat::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = headers;
    // Set after the caller's headers are copied, so it replaces a Content-type given there.
    request.headers["Content-type"] = "application/json";
    request.body = text;
    send(protocol, std::move(request));
}

void Transmitter::get(std::int32_t protocol, const std::string& url,
                      const std::vector<std::string>& params) {
    if (busy_) return;
    plat::HttpRequest request;
    request.method = "GET";
    request.url = url;
    // With url "/rank" and params {"a", "b"} this gives "/rank/a/b".
    for (const auto& p : params) request.url += "/" + p;
    send(protocol, std::move(request));
}

void Transmitter::send(std::int32_t protocol, plat::HttpRequest request) {
    busy_ = true;
    protocol_ = protocol;
    status_ = 0;  // a status belongs to one response
    const std::uint64_t id = ++send_;

    // The handlers hold this transmitter: a load in flight keeps its owner alive.
    auto self = this->self<Transmitter>();
    plat::HttpHandlers handlers;
    handlers.onStatus = [self, id](int status) { self->onStatus(id, status); };
    handlers.onComplete = [self, id](const std::string& body) { self->onComplete(id, body); };
    handlers.onIOError = [self, id](const std::string&) { self->onIOError(id); };

    // Added for each send and taken off again in restore(), so the listeners do not pile up.
    timer_->addEventListener(Clock::CLOCK_ALERT, plat::listener(this, &Transmitter::onClockAlert));

    std::string refusal;
    auto http = plat::platform().http;
    if (http) {
        load_ = http->start(request, std::move(handlers), refusal);
    } else {
        refusal = "no HTTP client";
    }
    if (!load_) {
        plat::trace("Unable to load get URL " + refusal);
        // Reported as an I/O error on a later frame, so the queue behind it moves on.
        refusal_ = plat::platform().scheduler->setTimeout(
            plat::Callback<>::fn([self, id] { self->onRefused(id); }), 0);
        return;
    }
    timer_->alert(timeout_);
}

void Transmitter::loop() {
    timer_->run();
}

void Transmitter::restore() {
    timer_->stop();
    timer_->removeEventListener(Clock::CLOCK_ALERT,
                                plat::listener(this, &Transmitter::onClockAlert));
    // The member is emptied before abandon() runs, so a call back into this object finds no load
    // to abandon twice.
    if (auto load = std::move(load_)) load->abandon();
    if (refusal_) {
        if (plat::hasPlatform() && plat::platform().scheduler)
            plat::platform().scheduler->clearTimeout(refusal_);
        refusal_ = 0;
    }
    // If send 3 times out, send_ becomes 4 and the next send is 5; a late answer numbered 3
    // matches neither.
    ++send_;  // whatever the old send still reports is stale now
    busy_ = false;
}

void Transmitter::onStatus(std::uint64_t send, int status) {
    if (send != send_ || !busy_) return;
    status_ = status;
}

void Transmitter::onComplete(std::uint64_t send, const std::string& body) {
    if (send != send_ || !busy_) return;
    // Only 200 counts as complete; a 204 is reported as STATE_FAIL, with its body.
    const bool ok = status_ == 200;
    restore();
    report(ok ? NetEvent::STATE_COMPLETE : NetEvent::STATE_FAIL, body);
}

void Transmitter::onIOError(std::uint64_t send) {
    if (send != send_ || !busy_) return;
    restore();
    report(NetEvent::STATE_IO_ERROR, std::nullopt);
}

void Transmitter::onRefused(std::uint64_t send) {
    if (send != send_ || !busy_) return;
    // This timeout has already fired, so restore() must not clear it.
    refusal_ = 0;
    restore();
    report(NetEvent::STATE_IO_ERROR, std::nullopt);
}

void Transmitter::onClockAlert(plat::Event&) {
    if (!busy_) return;
    restore();  // the request is abandoned: a later answer is never reported
    report(NetEvent::STATE_TIMEOUT, std::nullopt);
}

void Transmitter::report(const char* type, std::optional<std::string> data) {
    auto keep = self<Transmitter>();
    ++reported_;
    // The event takes protocol_ before the trigger, because a listener may start a new send that
    // overwrites it.
    NetEvent event(type, protocol_, std::move(data));
    EventManager::instance().trigger(event);
}
