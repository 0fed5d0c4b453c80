/*
 * Takes an HTTP request through to its sealed reply, and gives tests a way to steer and inspect
 * the server. A request goes from handleAt or handle to handleScripted, which hands Graph
 * addresses to graph_ and for the rest opens the envelope, runs the handler through play, or
 * playOnce when an Idempotency-Key applies, and seals the JSON. Queued scripts can replace or
 * alter the outcome at several of these steps. One mutex covers the store, dice, logs, scripts and
 * settings and is held for a whole request, so requests are played one at a time.
 */
#include "gameserver/GameServer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

#include "gameserver/AccountRoutes.h"
#include "gameserver/DoubleRoutes.h"
#include "gameserver/DuelRoutes.h"
#include "gameserver/EconomyRoutes.h"
#include "gameserver/Envelope.h"
#include "gameserver/FacebookRoutes.h"
#include "gameserver/IapRoutes.h"
#include "gameserver/PrizeCodes.h"
#include "gameserver/PrizeRoutes.h"
#include "gameserver/RefillRoutes.h"
#include "platform/core/Trace.h"

namespace gs {

namespace {

plat::HttpResponse status(int code) {
    return {code, ""};
}

// A key starting with a slash is a JSON pointer, so /ranks/0/name reaches into the reply; anything
// else names a top-level member.
void dropKey(nlohmann::json& reply, const std::string& key) {
    if (key.empty() || key[0] != '/') {
        reply.erase(key);
        return;
    }
    const nlohmann::json::json_pointer pointer(key);
    // Without this test, the lookup of the parent below could add members to the reply or throw.
    if (!reply.contains(pointer)) return;
    nlohmann::json& parent = reply[pointer.parent_pointer()];
    const std::string& last = pointer.back();
    if (parent.is_object()) {
        parent.erase(last);
    } else if (parent.is_array()) {
        parent.erase(std::stoul(last));
    }
}

// Header names are not case-sensitive.
const std::string* headerOf(const plat::HttpRequest& request, std::string_view name) {
    for (const auto& [key, value] : request.headers) {
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return &value;
    }
    return nullptr;
}

void setKey(nlohmann::json& reply, const std::string& key, const nlohmann::json& value) {
    if (key.empty() || key[0] != '/') {
        reply[key] = value;
    } else {
        reply[nlohmann::json::json_pointer(key)] = value;
    }
}

// The address with the values of its secret parameters cut out: "...?access_token=&x=1".
std::string withoutSecrets(const std::string& url) {
    const auto query = url.find('?');
    if (query == std::string::npos) return url;
    std::string out = url.substr(0, query + 1);
    std::size_t start = query + 1;
    // Runs up to and including url.size(), so a trailing separator still gives its empty last
    // pair; after the last pair start is size + 1 and the loop ends.
    while (start <= url.size()) {
        std::size_t end = url.find('&', start);
        if (end == std::string::npos) end = url.size();
        const std::string pair = url.substr(start, end - start);
        const std::string name = pair.substr(0, pair.find('='));
        const bool secret = name == "access_token" || name == "code" || name == "user_code";
        out += secret ? name + "=" : pair;
        if (end < url.size()) out += '&';
        start = end + 1;
    }
    return out;
}

// The request object, or null for a text that is no JSON object or nests deeper than
// kMaxRequestDepth. The parser itself is iterative; the callback stops it keeping anything
// once too deep.
nlohmann::json parseRequest(const std::string& text) {
    bool tooDeep = false;
    // Returning false only discards a value and lets the parse go on, so the flag is what tells a
    // request that was too deep from one that merely lost a part.
    const nlohmann::json::parser_callback_t guard =
        [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            if (tooDeep) return false;
            if ((event == nlohmann::json::parse_event_t::object_start ||
                 event == nlohmann::json::parse_event_t::array_start) &&
                depth >= kMaxRequestDepth) {
                tooDeep = true;
                return false;
            }
            return true;
        };
    nlohmann::json fields = nlohmann::json::parse(text, guard, false);
    if (tooDeep || fields.is_discarded() || !fields.is_object()) return nullptr;
    return fields;
}

}  // namespace

// Members are made in the order the class declares them, so config_ and store_ have to be declared
// ahead of graph_ and kept_, which are built from them.
GameServer::GameServer(ServerConfig config, const std::string& dbPath, std::uint64_t seed)
    : config_(std::move(config)),
      store_(dbPath),
      graph_(store_.db(), config_.graphPath, config_.graphOrigin),
      kept_(store_.db()),
      dice_(seed) {
    addAccountRoutes(routes_);
    addStartupRoutes(routes_);
    addMatchRoutes(routes_);
    addDuelRoutes(routes_);
    addIapRoutes(routes_);
    addPrizeCodeRoutes(routes_);
    addDoubleRoutes(routes_);
    addRefillRoutes(routes_);
    addFacebookRoutes(routes_);
    addEconomyRoutes(routes_);
    addPrizeRoutes(routes_);
}

plat::HttpResponse GameServer::handle(const plat::HttpRequest& request) {
    return handleScripted(request).response;
}

Reply GameServer::handleAt(const plat::HttpRequest& request, const std::string& localAddress) {
    auto loopback = [](const std::string& a) {
        return a.rfind("127.", 0) == 0 || a == "::1" || a.rfind("::ffff:127.", 0) == 0;
    };
    Reply out;
    // Unless the configuration opens them up, Graph addresses look nonexistent to connections that
    // came in on a local address other than loopback. Calls through handle skip this test.
    if (!config_.graphBeyondLoopback && !loopback(localAddress) && graph_.owns(request.url)) {
        out.response = status(404);
        return out;
    }
    // What escapes is answered plainly here, before the HTTP layer puts its text in a header.
    try {
        return handleScripted(request);
    } catch (const std::exception&) {
        plat::trace("gameserver: a request failed");
        out.response = status(500);
        return out;
    }
}

Reply GameServer::handleScripted(const plat::HttpRequest& request) {
    std::lock_guard lock(mutex_);
    // Graph requests leave here, before takeScript, so they use up no script and are not wrapped
    // in the envelope.
    if (graph_.owns(request.url)) {
        if (keepLog_) {
            graphLog_.push_back(withoutSecrets(request.url));
            if (graphLog_.size() > kLogEntries) graphLog_.pop_front();
        }
        Reply graph;
        graph.response = graph_.handle(request, now());
        return graph;
    }
    const int route = routeOf(request.url);
    // Taken before the request is looked at, so one that ends in 400, 404 or 405 uses up a script
    // too.
    const std::optional<ReplyScript> s = takeScript(route);
    Reply out;
    if (s) {
        out.delayMs = s->delayMs;
        out.neverAnswer = s->neverAnswer;
        // With ioError or neverAnswer alone the route is still played and can change the store;
        // dropRequest returns before that, so nothing is played and nothing is logged.
        out.ioError = s->ioError || s->dropRequest;
        if (s->dropRequest) return out;
    }
    // Every answer from here on passes through this, so a scripted status or raw body replaces
    // error answers as well as sealed replies.
    auto finish = [&](plat::HttpResponse response) {
        if (s && s->httpStatus) response.status = *s->httpStatus;
        if (s && s->rawBody) response.body = *s->rawBody;
        out.response = std::move(response);
        return out;
    };

    if (request.method != "POST") return finish(status(405));
    const auto text = envelope::open(config_.cipherKey, request.body);
    const nlohmann::json fields = text ? parseRequest(*text) : nlohmann::json(nullptr);
    // Comes before the null check so that requests that could not be opened are logged as well,
    // with null fields.
    if (keepLog_) logRequest(route, request.url, fields, request.body.size());
    if (fields.is_null()) {
        plat::trace("gameserver: a request to " + std::string(routeText(route)) +
                    (route < 0 ? "an unknown address" : "") + " could not be opened");
        return finish(status(400));
    }
    if (route < 0) {
        plat::trace("gameserver: no route at that address");
        return finish(status(404));
    }

    // A forced result skips the route entirely, so it leaves no change in the store.
    nlohmann::json reply = s && s->forceResult
                               ? nlohmann::json{{"result", *s->forceResult}}
                               : play(route, fields, headerOf(request, "Idempotency-Key"));
    if (s) {
        // Drops come before sets, so a script may drop a key and set it anew; edit sees the
        // outcome of both.
        for (const auto& key : s->dropKeys) dropKey(reply, key);
        for (const auto& [key, value] : s->setKeys) setKey(reply, key, value);
        if (s->edit) s->edit(reply);
    }
    if (verbose_) {
        plat::trace("gameserver: " + std::string(routeText(route)) + " -> " +
                    reply.value("result", nlohmann::json(nullptr)).dump());
    }
    // The replace handler swaps invalid UTF-8 for a replacement character, where the default one
    // would throw.
    const std::string json = reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return finish({200, envelope::seal(config_.cipherKey, json)});
}

// Turns a handler's failure into a result code: a RouteError keeps its own code and any other
// standard exception becomes kServerError, so the client still gets a sealed reply.
nlohmann::json GameServer::play(int route, const nlohmann::json& fields, const std::string* key) {
    const RouteHandler& handler = routes_[route];
    if (!handler) {
        plat::trace("gameserver: " + std::string(routeText(route)) + " is not played yet");
        return {{"result", code::kNotBuilt}};
    }
    RouteContext ctx{store_, config_, dice_, now(), &graph_};
    try {
        if (key && KeptReplies::covers(route)) return playOnce(ctx, route, fields, *key);
        return handler(ctx, fields);
    } catch (const RouteError& e) {
        if (e.code != code::kBadToken && *e.what()) {
            plat::trace("gameserver: " + std::string(routeText(route)) + " refused: " + e.what());
        }
        return {{"result", e.code}};
    } catch (const std::exception& e) {
        plat::trace("gameserver: " + std::string(routeText(route)) + " failed: " + e.what());
        return {{"result", code::kServerError}};
    }
}

// Replies are kept by account, route and key, with a digest of the body they answered. A repeat
// with the same body gets the kept reply without running the route; one with another body is
// refused with kKeyReused.
nlohmann::json GameServer::playOnce(RouteContext& ctx, int route, const nlohmann::json& fields,
                                    const std::string& key) {
    if (!KeptReplies::usableKey(key))
        throw RouteError(code::kBadRequest, "unusable Idempotency-Key");
    // The account a repeat belongs to: the signed-in player's, or the device's identifier on
    // the routes that carry one instead of a token.
    std::string account;
    const bool byUuid = route == USER_SIGNUP || route == USER_SIGNIN || route == USER_BIND ||
                        route == FACEBOOK_SIGNUP;
    if (byUuid) {
        auto uuid = fields.find("uuid");
        // An identifier no account can have is refused by the route; nothing is kept for it.
        if (uuid != fields.end() && uuid->is_string() &&
            usableUuid(uuid->get_ref<const std::string&>()))
            account = uuid->get<std::string>();
    } else {
        try {
            account = ctx.authenticate(fields).uuid;
        } catch (const RouteError&) {
            // Not signed in: the route refuses it and there is nothing to keep.
        }
    }
    // With no account to keep a reply under, the route runs as it would without a key.
    if (account.empty()) return routes_[route](ctx, fields);

    const std::string body = KeptReplies::bodyDigest(fields);
    // Opened before the lookup and committed after the reply is kept, so the route's changes and
    // its kept reply are stored together.
    Transaction t(store_.db());
    if (auto kept = kept_.find(account, route, key, ctx.now)) {
        if (kept->bodyDigest != body) {
            throw RouteError(code::kKeyReused, "Idempotency-Key given before with another body");
        }
        nlohmann::json reply = std::move(kept->reply);
        // A token is never kept: a sign-in answered again carries a new one, which replaces
        // the token of the lost answer.
        if (route == USER_SIGNIN && reply.contains("expire")) {
            if (auto player = store_.playerByUuid(account)) {
                auto [token, expire] = ctx.issueToken(*player);
                reply["token"] = token;
                reply["expire"] = expire;
            }
        }
        t.commit();
        return reply;
    }
    nlohmann::json reply;
    try {
        reply = routes_[route](ctx, fields);
    } catch (const RouteError& e) {
        // A refusal is the reply given: a repeat is refused the same way.
        if (e.code == code::kServerError || e.code == code::kBadToken) throw;
        if (*e.what()) {
            plat::trace("gameserver: " + std::string(routeText(route)) + " refused: " + e.what());
        }
        reply = {{"result", e.code}};
    }
    // The token is cut from a copy, so the first caller still receives it.
    nlohmann::json kept = reply;
    kept.erase("token");
    kept_.keep(account, route, key, body, kept, ctx.now);
    t.commit();
    return reply;
}

// Scripts for the route go before those for every route, and only the one taken is counted down. A
// script with times 2 serves two requests: the first leaves 1, the second leaves 0 and removes it.
// One with kAlways is not counted down, so it stays at the front and hides the scripts queued
// behind it.
std::optional<ReplyScript> GameServer::takeScript(int route) {
    auto take = [](std::deque<ReplyScript>& queue) -> std::optional<ReplyScript> {
        if (queue.empty()) return std::nullopt;
        ReplyScript s = queue.front();
        if (queue.front().times != ReplyScript::kAlways && --queue.front().times <= 0) {
            queue.pop_front();
        }
        return s;
    };
    if (auto it = scripts_.find(route); it != scripts_.end()) {
        if (auto s = take(it->second)) return s;
    }
    return take(scriptsAll_);
}

void GameServer::script(int route, ReplyScript s) {
    std::lock_guard lock(mutex_);
    // A count of 0 must not be queued, as takeScript would serve it once before removing it.
    if (s.times == 0) return;
    scripts_[route].push_back(std::move(s));
}

void GameServer::scriptAll(ReplyScript s) {
    std::lock_guard lock(mutex_);
    if (s.times == 0) return;
    scriptsAll_.push_back(std::move(s));
}

void GameServer::forceResult(int route, int code, int times) {
    ReplyScript s;
    s.forceResult = code;
    s.times = times;
    // The lock is left to script, which takes it itself.
    script(route, std::move(s));
}

void GameServer::clearScripts() {
    std::lock_guard lock(mutex_);
    scripts_.clear();
    scriptsAll_.clear();
}

void GameServer::logRequest(int route, const std::string& path, const nlohmann::json& fields,
                            std::size_t bodyBytes) {
    LoggedRequest r{route, path, nullptr, 0};
    // A body over the limit keeps its route and address but no fields, and counts as 0 bytes;
    // otherwise a single entry could empty the whole log, itself included.
    if (bodyBytes <= kLogBodyBytes) {
        r.fields = fields;
        r.bodyBytes = bodyBytes;
    }
    logBytes_ += r.bodyBytes;
    log_.push_back(std::move(r));
    // The oldest entries go first. logBytes_ has to stay the sum of the entries' bodyBytes, so
    // each removal subtracts its share before the entry is gone.
    while (log_.size() > kLogEntries || logBytes_ > kLogBodyBytes) {
        logBytes_ -= log_.front().bodyBytes;
        log_.pop_front();
    }
}

void GameServer::keepRequestLog(bool on) {
    std::lock_guard lock(mutex_);
    keepLog_ = on;
    // Turning the log off also forgets what it holds, Graph addresses included; clearLog leaves
    // those.
    if (!on) {
        log_.clear();
        logBytes_ = 0;
        graphLog_.clear();
    }
}

std::vector<LoggedRequest> GameServer::requests() const {
    std::lock_guard lock(mutex_);
    return {log_.begin(), log_.end()};
}

std::vector<LoggedRequest> GameServer::requestsTo(int route) const {
    std::lock_guard lock(mutex_);
    std::vector<LoggedRequest> out;
    for (const auto& r : log_) {
        if (r.route == route) out.push_back(r);
    }
    return out;
}

void GameServer::clearLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
    logBytes_ = 0;
}

std::optional<PlayerState> GameServer::player(const std::string& uuid) {
    std::lock_guard lock(mutex_);
    return store_.playerByUuid(uuid);
}

bool GameServer::savePlayer(const PlayerState& player) {
    std::lock_guard lock(mutex_);
    return store_.savePlayer(player);
}

bool GameServer::updatePlayer(const std::string& uuid,
                              const std::function<void(PlayerState&)>& change) {
    std::lock_guard lock(mutex_);
    auto p = store_.playerByUuid(uuid);
    if (!p) return false;
    // Read, change and save happen under one lock, so no request can come between them and have
    // its result overwritten.
    change(*p);
    return store_.savePlayer(*p);
}

PlayerState GameServer::addPlayer(const std::string& uuid, const std::string& nickname,
                                  const std::string& device) {
    std::lock_guard lock(mutex_);
    return store_.createPlayer(uuid, nickname, device, now());
}

std::optional<MatchState> GameServer::match(std::int64_t gameId) {
    std::lock_guard lock(mutex_);
    return MatchStore(store_.db()).byId(gameId);
}

std::optional<MatchState> GameServer::openMatch(const std::string& uuid) {
    std::lock_guard lock(mutex_);
    auto p = store_.playerByUuid(uuid);
    if (!p) return std::nullopt;
    return MatchStore(store_.db()).openOf(p->id);
}

bool GameServer::updateMatch(std::int64_t gameId, const std::function<void(MatchState&)>& change) {
    std::lock_guard lock(mutex_);
    MatchStore matches(store_.db());
    auto m = matches.byId(gameId);
    if (!m) return false;
    change(*m);
    return matches.save(*m);
}

void GameServer::fixNextDeal(const DealFix& fix) {
    std::lock_guard lock(mutex_);
    // Checked before queueing, so a fix that cannot be dealt fails in the caller and not in a
    // later request.
    if (const std::string problem = dealFixProblem(fix); !problem.empty()) {
        throw std::invalid_argument("fixNextDeal: " + problem);
    }
    queueDealFix(store_.db(), fix);
}

void GameServer::fixNextDoubleCard(int card) {
    std::lock_guard lock(mutex_);
    if (card < 0 || card >= deck::kCards)
        throw std::invalid_argument("fixNextDoubleCard: no such card");
    queueDoubleCard(store_.db(), card);
}

std::vector<LedgerEntry> GameServer::ledger(const std::string& uuid) {
    std::lock_guard lock(mutex_);
    auto p = store_.playerByUuid(uuid);
    if (!p) return {};
    return Ledger(store_.db()).of(p->id);
}

void GameServer::setClock(std::function<std::int64_t()> nowSeconds) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(nowSeconds);
}

void GameServer::setIapPublicKey(std::string key) {
    std::lock_guard lock(mutex_);
    config_.iapPublicKey = std::move(key);
}

void GameServer::setVersion(VersionNotice notice) {
    std::lock_guard lock(mutex_);
    config_.version = std::move(notice);
}

// The same seed followed by the same requests gives the same draws from dice_.
void GameServer::reseed(std::uint64_t seed) {
    std::lock_guard lock(mutex_);
    dice_.seed(seed);
}

void GameServer::setVerbose(bool on) {
    std::lock_guard lock(mutex_);
    verbose_ = on;
}

void GameServer::addGraphUser(GraphUser user) {
    std::lock_guard lock(mutex_);
    graph_.addUser(std::move(user));
}

void GameServer::setGraphOrigin(std::string origin) {
    std::lock_guard lock(mutex_);
    // The origin is held in config_ and in graph_, so both are set; the copy has to come before
    // the move.
    config_.graphOrigin = origin;
    graph_.setOrigin(std::move(origin));
}

void GameServer::setGraphPageSize(int size) {
    std::lock_guard lock(mutex_);
    graph_.setPageSize(size);
}

bool GameServer::approveDeviceLogin(const std::string& userCode, const std::string& email) {
    std::lock_guard lock(mutex_);
    return graph_.approve(userCode, email);
}

std::string GameServer::pendingDeviceCode() const {
    std::lock_guard lock(mutex_);
    return graph_.pendingUserCode();
}

std::string GameServer::graphToken(const std::string& fbId) {
    std::lock_guard lock(mutex_);
    return graph_.issueToken(fbId, now());
}

std::vector<std::string> GameServer::graphRequests() const {
    std::lock_guard lock(mutex_);
    return {graphLog_.begin(), graphLog_.end()};
}

// Seconds since the Unix epoch, or whatever the function given to setClock returns. Takes no lock:
// callers already hold the mutex, which also guards clock_.
std::int64_t GameServer::now() const {
    if (clock_) return clock_();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace gs

namespace gs {

PrizeCode GameServer::makePrizeCode(std::int64_t coin, std::int64_t diamond, std::int64_t expiresAt,
                                    int limit) {
    std::lock_guard lock(mutex_);
    return PrizeCodes(store_.db()).create(coin, diamond, expiresAt, limit);
}

}  // namespace gs
