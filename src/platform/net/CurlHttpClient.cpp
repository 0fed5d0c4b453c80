/*
 * Runs HTTP transfers on one libcurl multi handle, moved on by the calling thread. start() checks
 * the request, builds a Transfer and queues it; onBody collects its body; poll() gathers the
 * finished transfers, detaches them and only then calls their handlers. The active map owns a
 * transfer while it runs, and the CurlLoad handed to the caller holds weak pointers, so dropping a
 * load does not stop its transfer. Nothing here locks the shared Core, so calls on a client and
 * its loads have to come from one thread at a time.
 */
#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace plat {

struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string response;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    bool abandoned = false;
    HttpHandlers handlers;
    char error[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because libcurl does not copy the header list, and the handle
    // refers to it until cleaned up. A handle that was queued must have left the multi handle by
    // now.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

struct CurlHttpClient::Core {
    CURLM* multi = nullptr;
    Options options;
    std::map<CURL*, std::shared_ptr<Transfer>> active;
    bool polling = false;

    // Takes a transfer out of the multi handle; its easy handle is freed with it.
    void detach(const std::shared_ptr<Transfer>& t) {
        if (!t->easy) return;
        // Erasing first makes a second call a no-op: the handle is removed only if the map still
        // held it. Callers pass a pointer of their own, not the map's element, which the erase
        // destroys.
        if (active.erase(t->easy)) curl_multi_remove_handle(multi, t->easy);
    }
};

namespace {

// libcurl needs its global set-up before the first handle. If the lambda throws, call_once leaves
// the flag unset and the next client tries again.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("http: libcurl initialisation failed");
    });
}

std::size_t onBody(char* data, std::size_t size, std::size_t n, void* user) {
    auto* t = static_cast<CurlHttpClient::Transfer*>(user);
    const std::size_t bytes = size * n;
    // The limit itself still fits: with 4194304 allowed and 4194300 held, 4 more bytes are taken
    // and 5 are not. tooLarge lets poll() name the cause, which the write error alone would not
    // tell.
    if (t->response.size() + bytes > t->maxBody) {
        t->tooLarge = true;
        return 0;  // aborts the transfer with a write error
    }
    t->response.append(data, bytes);
    return bytes;
}

// A line break in a value would begin another header, and a NUL would cut the text short, as
// curl_slist_append takes a C string.
bool hasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos || s.find('\0') != std::string::npos;
}

bool validHeaderName(const std::string& s) {
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

class CurlLoad : public HttpLoad {
  public:
    CurlLoad(std::weak_ptr<CurlHttpClient::Core> core,
             std::weak_ptr<CurlHttpClient::Transfer> transfer)
        : core_(std::move(core)), transfer_(std::move(transfer)) {}

    void abandon() override {
        auto t = transfer_.lock();
        if (!t || t->abandoned) return;
        t->abandoned = true;
        HttpHandlers dropped = std::move(t->handlers);  // released after the bookkeeping
        t->handlers = {};
        if (auto core = core_.lock()) core->detach(t);
    }

  private:
    std::weak_ptr<CurlHttpClient::Core> core_;
    std::weak_ptr<CurlHttpClient::Transfer> transfer_;
};

}  // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : core_(std::make_shared<Core>()) {
    globalInit();
    core_->options = std::move(options);
    core_->multi = curl_multi_init();
    if (!core_->multi) throw std::runtime_error("http: libcurl multi handle unavailable");
}

CurlHttpClient::~CurlHttpClient() {
    // Handles leave the multi handle before clear() lets go of them and before the multi handle
    // itself is freed. No handler is called for these transfers.
    for (auto& [easy, t] : core_->active) curl_multi_remove_handle(core_->multi, easy);
    core_->active.clear();
    curl_multi_cleanup(core_->multi);
    core_->multi = nullptr;
}

std::size_t CurlHttpClient::activeCount() const {
    return core_->active.size();
}

void CurlHttpClient::waitForActivity(int timeoutMs) {
    // With no transfers, curl_multi_poll would just sleep out the timeout.
    if (core_->active.empty()) return;
    curl_multi_poll(core_->multi, nullptr, 0, timeoutMs, nullptr);
}

std::shared_ptr<HttpLoad> CurlHttpClient::start(const HttpRequest& request, HttpHandlers handlers,
                                                std::string& refusal) {
    const bool post = request.method == "POST";
    if (!post && request.method != "GET") {
        refusal = "unsupported method";
        return nullptr;
    }
    // Reasons never quote the address: a paged address can carry an access token.
    CURLU* u = curl_url();
    // With no flags set, an address without a scheme, or with one this libcurl does not support,
    // fails here and counts as malformed.
    CURLUcode uc =
        u ? curl_url_set(u, CURLUPART_URL, request.url.c_str(), 0) : CURLUE_OUT_OF_MEMORY;
    char* scheme = nullptr;
    if (uc == CURLUE_OK) uc = curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
    const std::string schemeText = scheme ? scheme : "";
    curl_free(scheme);
    curl_url_cleanup(u);
    if (uc != CURLUE_OK) {
        refusal = "malformed address";
        return nullptr;
    }
    if (schemeText != "http" && schemeText != "https") {
        refusal = "unsupported address scheme";
        return nullptr;
    }

    auto t = std::make_shared<Transfer>();
    t->maxBody = core_->options.maxBodyBytes;
    for (const auto& [name, value] : request.headers) {
        if (!validHeaderName(name) || hasLineBreak(value)) {
            refusal = "malformed request header";
            return nullptr;
        }
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    }
    if (post) t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue wait

    t->easy = curl_easy_init();
    if (!t->easy) {
        refusal = "out of transfer handles";
        return nullptr;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!core_->options.caBundle.empty())
        curl_easy_setopt(e, CURLOPT_CAINFO, core_->options.caBundle.c_str());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, core_->options.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, core_->options.totalTimeoutMs);
    // Refuses a body whose announced length is over the limit; onBody covers a length that was not
    // announced.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(core_->options.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The size comes first: COPYPOSTFIELDS copies that many bytes at once, and without it the
        // body would end at its first NUL. The copy lets the caller's request go away after
        // start().
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.data());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    if (curl_multi_add_handle(core_->multi, e) != CURLM_OK) {
        refusal = "transfer could not be queued";
        return nullptr;
    }
    t->handlers = std::move(handlers);
    core_->active.emplace(e, t);
    // Sent now, not at the next frame's poll: the answer can then be there by that poll.
    // A second turn sends it on a connection that the first only began (on loopback the
    // connect is done by then). Whatever finishes meanwhile waits in the multi handle to be
    // reported by poll().
    int running = 0;
    curl_multi_perform(core_->multi, &running);
    curl_multi_perform(core_->multi, &running);
    return std::make_shared<CurlLoad>(core_, t);
}

void CurlHttpClient::poll() {
    auto core = core_;
    if (core->polling) return;  // a handler polling again waits for the next frame
    core->polling = true;
    // Clears the flag even when a handler throws. The local core is declared earlier and so
    // outlives this object, also when a handler destroys the client.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{core->polling};

    int running = 0;
    curl_multi_perform(core->multi, &running);

    // Results are copied out here because removing a handle invalidates its CURLMsg; detaching
    // waits until the reading is over.
    std::vector<std::pair<std::shared_ptr<Transfer>, CURLcode>> done;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(core->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = core->active.find(msg->easy_handle);
        if (it == core->active.end()) continue;
        done.emplace_back(it->second, msg->data.result);
    }
    for (auto& [t, code] : done) core->detach(t);

    // Reported after the bookkeeping: handlers may start or abandon loads.
    for (auto& [t, code] : done) {
        // A handler of an earlier load in this batch may have abandoned this one: when two finish
        // together, the first can still silence the second.
        if (t->abandoned) continue;
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        // Moved to a local so that an abandon() from inside onStatus cannot destroy the function
        // that is running.
        HttpHandlers h = std::move(t->handlers);
        t->handlers = {};
        if (h.onStatus) h.onStatus(static_cast<int>(status));
        if (t->abandoned) continue;
        t->abandoned = true;  // reported: a late abandon() is a no-op
        if (code == CURLE_OK) {
            if (h.onComplete) h.onComplete(t->response);
        } else {
            std::string reason;
            if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                reason = "response body above " + std::to_string(t->maxBody) + " bytes";
            } else {
                reason = t->error[0] ? t->error : curl_easy_strerror(code);
            }
            if (h.onIOError) h.onIOError(reason);
        }
    }
}

}  // namespace plat
