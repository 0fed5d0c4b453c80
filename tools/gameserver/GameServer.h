#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "gameserver/DuelRoutes.h"
#include "gameserver/GraphStandIn.h"
#include "gameserver/KeptReplies.h"
#include "gameserver/Ledger.h"
#include "gameserver/MatchRoutes.h"
#include "gameserver/PrizeCodes.h"
#include "gameserver/Routes.h"
#include "gameserver/ServerConfig.h"
#include "gameserver/Store.h"
#include "platform/net/Http.h"

namespace gs {

// A scripted change to the next replies of a route (or of every route).
struct ReplyScript {
    static constexpr int kAlways = -1;
    int times = 1;  // replies it applies to, or kAlways

    // Answer {"result": code} without playing the route (no state changes).
    std::optional<int> forceResult;
    // Keys removed from the reply: a top-level name, or a JSON pointer ("/player_record/rate").
    std::vector<std::string> dropKeys;
    // Keys set in the reply, after the drops: name or JSON pointer -> value.
    std::map<std::string, nlohmann::json> setKeys;
    // Any change of the reply by the test, after the sets.
    std::function<void(nlohmann::json&)> edit;

    // How the reply travels. The route is still played; only the answer is late or lost.
    int delayMs = 0;
    bool neverAnswer = false;
    bool ioError = false;
    // The request is lost on the way: not played, not logged; the caller sees an I/O error.
    bool dropRequest = false;

    std::optional<int> httpStatus;       // answer with this status instead of 200
    std::optional<std::string> rawBody;  // send this body as it is (empty, not Base64, ...)
};

// One answer with how it is to be delivered; the in-process transport honours the flags.
struct Reply {
    plat::HttpResponse response;
    int delayMs = 0;
    bool neverAnswer = false;
    bool ioError = false;
};

// One request as the server read it.
struct LoggedRequest {
    int route = -1;             // -1 for an address that names no route
    std::string path;           // the address as sent
    nlohmann::json fields;      // the opened JSON object; null when the body could not be opened
                                // or was too large to keep
    std::size_t bodyBytes = 0;  // what the kept fields count against the log's bound
};

// Requests nest a few levels at most; a body deeper than this is refused as it is parsed,
// before anything copies or walks it (copying and writing JSON values recurse).
inline constexpr int kMaxRequestDepth = 32;

// The local game server: every route of the table behind one handler. Thread-safe: each
// call runs under one lock.
class GameServer {
  public:
    explicit GameServer(ServerConfig config = {},
                        const std::string& dbPath = ":memory:", std::uint64_t seed = 1);

    plat::HttpResponse handle(const plat::HttpRequest& request);
    Reply handleScripted(const plat::HttpRequest& request);
    // A request off the network that reached this machine at `localAddress`: the Graph
    // stand-in answers it only at a loopback address unless the config opens it (404). A
    // failure that escapes is a plain 500.
    Reply handleAt(const plat::HttpRequest& request, const std::string& localAddress);

    // Scripting for tests. A route's own scripts are used before those for every route.
    void script(int route, ReplyScript s);
    void scriptAll(ReplyScript s);
    void forceResult(int route, int code, int times = 1);
    void clearScripts();

    // The requests served, oldest first, for tests that read what was sent. A server keeps
    // none until asked, and then only the newest kLogEntries whose bodies together stay
    // within kLogBodyBytes; a larger body is logged without its fields.
    static constexpr std::size_t kLogEntries = 2000;
    static constexpr std::size_t kLogBodyBytes = 2 << 20;
    void keepRequestLog(bool on = true);
    std::vector<LoggedRequest> requests() const;
    std::vector<LoggedRequest> requestsTo(int route) const;
    void clearLog();

    // Stored state, for end-to-end checks.
    std::optional<PlayerState> player(const std::string& uuid);
    bool savePlayer(const PlayerState& player);
    // Reads, changes and writes back one account; false when there is none.
    bool updatePlayer(const std::string& uuid, const std::function<void(PlayerState&)>& change);
    // An account made directly, as a sign-up would.
    PlayerState addPlayer(const std::string& uuid, const std::string& nickname,
                          const std::string& device = "ANDROID");
    // Matches, for end-to-end checks: by game_id, and the account's latest "open" one.
    std::optional<MatchState> match(std::int64_t gameId);
    std::optional<MatchState> openMatch(const std::string& uuid);
    bool updateMatch(std::int64_t gameId, const std::function<void(MatchState&)>& change);
    // The next match that opens is dealt and played by this fix (queued, one per match);
    // std::invalid_argument for a fix that cannot be dealt.
    void fixNextDeal(const DealFix& fix);
    // The card the next double-up draws (0 to 52); std::invalid_argument for another.
    void fixNextDoubleCard(int card);
    // Every change of the account's balances, oldest first.
    std::vector<LedgerEntry> ledger(const std::string& uuid);

    // A new prize code paying coin and diamond once per account; expiresAt in unix seconds
    // (0 never), limit the draws in all (0 no limit).
    PrizeCode makePrizeCode(std::int64_t coin, std::int64_t diamond, std::int64_t expiresAt = 0,
                            int limit = 0);

    // The server's clock in unix seconds; the system clock unless a test sets one.
    void setClock(std::function<std::int64_t()> nowSeconds);
    void setVersion(VersionNotice notice);
    // The store key receipts are checked with and "/iap/key" hands out (Base64 DER).
    void setIapPublicKey(std::string key);
    void reseed(std::uint64_t seed);
    // One trace line per request (route and code) when on.
    void setVerbose(bool on);

    const ServerConfig& config() const { return config_; }

    // The Graph stand-in behind the Graph path: its test users, the device login it
    // approves, and tokens it issues.
    void addGraphUser(GraphUser user);
    void setGraphPageSize(int size);
    // Where the Graph's links lead ("http://host:port"), in place of the config's.
    void setGraphOrigin(std::string origin);
    bool approveDeviceLogin(const std::string& userCode, const std::string& email);
    std::string pendingDeviceCode() const;
    std::string graphToken(const std::string& fbId);
    // Addresses of the Graph requests served, oldest first, kept like the request log and
    // with the values of their secrets (tokens, login codes) left out.
    std::vector<std::string> graphRequests() const;

  private:
    std::optional<ReplyScript> takeScript(int route);
    // `key`: the request's Idempotency-Key, when it has one.
    nlohmann::json play(int route, const nlohmann::json& fields, const std::string* key);
    nlohmann::json playOnce(RouteContext& ctx, int route, const nlohmann::json& fields,
                            const std::string& key);
    void logRequest(int route, const std::string& path, const nlohmann::json& fields,
                    std::size_t bodyBytes);
    std::int64_t now() const;

    mutable std::mutex mutex_;
    ServerConfig config_;
    Store store_;
    GraphStandIn graph_;
    KeptReplies kept_;
    std::mt19937_64 dice_;
    RouteHandlers routes_;
    std::map<int, std::deque<ReplyScript>> scripts_;
    std::deque<ReplyScript> scriptsAll_;
    bool keepLog_ = false;
    std::deque<LoggedRequest> log_;
    std::deque<std::string> graphLog_;
    std::size_t logBytes_ = 0;
    std::function<std::int64_t()> clock_;
    bool verbose_ = false;
};

}  // namespace gs
