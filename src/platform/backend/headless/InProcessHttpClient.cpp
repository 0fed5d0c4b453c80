/*
 * Answers requests in two steps: start() takes the next script, asks the handler at once and keeps
 * the outcome in a Pending entry; a later poll() reports it. The client and the handles from
 * start() work on the same list, which a handle reaches through weak pointers, so it may outlive
 * the client. The handlers of a load run only after its entry has left the list.
 */
#include "platform/backend/headless/InProcessHttpClient.h"

#include <algorithm>

#include "platform/core/Platform.h"
#include "platform/time/Scheduler.h"

namespace plat {

struct InProcessHttpClient::Pending {
    HttpHandlers handlers;
    HttpResponse response;
    std::optional<std::string> ioError;
    bool neverAnswer = false;
    std::int64_t dueAt = 0;
    std::uint64_t startedInPoll = 0;  // polls_ at the start
    bool done = false;
};

namespace {

class InProcessLoad : public HttpLoad {
  public:
    InProcessLoad(std::weak_ptr<std::vector<std::shared_ptr<InProcessHttpClient::Pending>>> list,
                  std::weak_ptr<InProcessHttpClient::Pending> item)
        : list_(std::move(list)), item_(std::move(item)) {}

    void abandon() override {
        auto item = item_.lock();
        if (!item || item->done) return;
        item->done = true;
        // Held until the function ends, so that whatever the handlers captured is released only
        // after the entry has left the list.
        HttpHandlers dropped = std::move(item->handlers);
        item->handlers = {};
        if (auto list = list_.lock()) {
            list->erase(std::remove(list->begin(), list->end(), item), list->end());
        }
    }

  private:
    std::weak_ptr<std::vector<std::shared_ptr<InProcessHttpClient::Pending>>> list_;
    std::weak_ptr<InProcessHttpClient::Pending> item_;
};

}  // namespace

InProcessHttpClient::InProcessHttpClient(Handler handler, std::shared_ptr<Scheduler> clock)
    : handler_(std::move(handler)),
      clock_(std::move(clock)),
      pending_(std::make_shared<std::vector<std::shared_ptr<Pending>>>()) {}

InProcessHttpClient::~InProcessHttpClient() = default;

std::int64_t InProcessHttpClient::now() const {
    if (clock_) return clock_->nowMs();
    if (hasPlatform() && platform().scheduler) return platform().scheduler->nowMs();
    // Without a clock, time is the poll count: a delay of 2 started after poll 3 is due at poll 5.
    return static_cast<std::int64_t>(polls_);
}

std::size_t InProcessHttpClient::inFlight() const {
    return pending_->size();
}

std::shared_ptr<HttpLoad> InProcessHttpClient::start(const HttpRequest& request,
                                                     HttpHandlers handlers, std::string& refusal) {
    log_.push_back(request);
    HttpScript script = default_;
    // A queued script is used up even when it refuses the request.
    if (!scripts_.empty()) {
        script = std::move(scripts_.front());
        scripts_.pop_front();
    }
    if (script.refuse) {
        refusal = *script.refuse;
        return nullptr;
    }
    auto p = std::make_shared<Pending>();
    p->handlers = std::move(handlers);
    p->neverAnswer = script.neverAnswer;
    p->dueAt = now() + std::max<std::int64_t>(script.delayMs, 0);
    p->startedInPoll = polls_;
    if (script.ioError) {
        p->ioError = script.ioError;
    } else if (handler_) {
        // The server acts when the request arrives, whatever becomes of its answer.
        p->response = handler_(request);
    } else {
        p->ioError = "no server";
    }
    if (script.status) p->response.status = *script.status;
    if (script.body) p->response.body = *script.body;
    pending_->push_back(p);
    return std::make_shared<InProcessLoad>(pending_, p);
}

void InProcessHttpClient::poll() {
    if (polling_) return;  // a handler polling again waits for the next frame
    polling_ = true;
    ++polls_;
    const std::int64_t t = now();
    std::vector<std::shared_ptr<Pending>> due;
    for (const auto& p : *pending_) {
        // A load started by a handler during poll 4 stores 4, so it waits for poll 5 even with no
        // delay.
        if (!p->neverAnswer && p->startedInPoll < polls_ && p->dueAt <= t) due.push_back(p);
    }
    auto& list = *pending_;
    // Out of the list before the first report, so that handlers can start or abandon loads without
    // disturbing these loops.
    for (const auto& p : due) list.erase(std::remove(list.begin(), list.end(), p), list.end());
    // Clears the flag even when a handler throws; otherwise later polls would return at once.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{polling_};

    for (const auto& p : due) {
        if (p->done) continue;  // abandoned by an earlier report of this poll
        // Moved to a local, so that abandoning the load inside onStatus doesn't destroy the
        // function being run.
        HttpHandlers h = std::move(p->handlers);
        p->handlers = {};
        const int status = p->ioError ? 0 : p->response.status;
        if (h.onStatus) h.onStatus(status);
        // onStatus may have abandoned the load; then no result follows.
        if (p->done) continue;
        p->done = true;
        if (p->ioError) {
            if (h.onIOError) h.onIOError(*p->ioError);
        } else if (h.onComplete) {
            h.onComplete(p->response.body);
        }
    }
}

}  // namespace plat
