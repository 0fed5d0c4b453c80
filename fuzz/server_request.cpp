// Any requests through the local game server: envelope, depth bound, field reads, routes,
// ledger and the Graph stand-in. One server serves the whole run (a fresh one per input
// costs most of the time); each input plays a fresh account of its own.
//
// An input is a script of requests split by lines holding only "--". A request's first
// line is "POST path" (the rest is the JSON text, sealed as the client seals it), "RAW path"
// (the rest is sent as the body unchanged) or "GET path?query" (the rest is a form body).
// In paths and bodies "@token" stands for a signed-in player's token, "@uuid" for its
// identifier, "@fb" for a Graph token of a test user, "@sn" for a prize code; "@game",
// "@card0" to "@card4", "@code" and "@user_code" for the last game_id, player_cards and
// device login codes a reply named.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "gameserver/GameServer.h"
#include "gameserver/Ledger.h"
#include "platform/core/Trace.h"
#include "platform/net/Cipher.h"

namespace {

const std::string kKey = "35716248";
constexpr std::size_t kMostRequests = 16;

std::vector<std::string> splitRequests(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size() && out.size() < kMostRequests) {
        std::size_t end = text.find("\n--\n", start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 4;
    }
    return out;
}

void replaceAll(std::string& text, const std::string& mark, const std::string& value) {
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
}

nlohmann::json opened(const plat::HttpResponse& response) {
    const auto bytes = plat::base64Decode(response.body);
    const auto text = bytes ? plat::desEcbDecrypt(kKey, *bytes) : std::nullopt;
    // The server's own replies are always one JSON object with an integer result.
    if (!text) std::abort();
    nlohmann::json reply = nlohmann::json::parse(*text, nullptr, false);
    if (!reply.is_object() || !reply.contains("result") || !reply["result"].is_number_integer())
        std::abort();
    return reply;
}

nlohmann::json call(gs::GameServer& server, const std::string& route, const nlohmann::json& body) {
    plat::HttpRequest r{"POST", "http://127.0.0.1:8787" + route, {}, {}};
    r.body = plat::base64Encode(plat::desEcbEncrypt(kKey, body.dump()));
    return opened(server.handle(r));
}

// Every balance is its start plus the ledger's rows, and none has wrapped round.
void checkLedger(gs::GameServer& server, const gs::PlayerState& start) {
    const auto now = server.player(start.uuid);
    if (!now) std::abort();
    std::int64_t coin = start.coin, diamond = start.diamond, pool = start.coinBackPool;
    for (const auto& e : server.ledger(start.uuid)) {
        std::int64_t& held = e.balance == gs::balance::kCoin      ? coin
                             : e.balance == gs::balance::kDiamond ? diamond
                                                                  : pool;
        if (__builtin_add_overflow(held, e.amount, &held) || held != e.after) std::abort();
    }
    if (coin != now->coin || diamond != now->diamond || pool != now->coinBackPool) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plat::setTraceSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    static gs::GameServer server({}, ":memory:", 7);
    static const bool clocked = (server.setClock([] { return std::int64_t{1'800'000'000}; }), true);
    (void)clocked;
    static std::uint64_t accounts = 0;
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llX", static_cast<unsigned long long>(++accounts));
    const std::string uuid = digits;
    // Only what the script names is made: the setup costs more than most scripts.
    auto names = [&](const char* mark) { return script.find(mark) != std::string::npos; };
    std::vector<std::pair<std::string, std::string>> marks = {{"@uuid", uuid}};
    std::optional<gs::PlayerState> start;
    if (names("@token") || names("@uuid")) {
        call(server, "/users/signup",
             {{"uuid", uuid}, {"name", "F" + uuid.substr(8)}, {"device", "ANDROID"}});
        const nlohmann::json in =
            call(server, "/users/signin", {{"uuid", uuid}, {"device", "ANDROID"}});
        marks.emplace_back("@token", in.value("token", std::string()));
        start = server.player(uuid);
        if (!start) std::abort();
    }
    if (names("@fb")) marks.emplace_back("@fb", server.graphToken("100001"));
    if (names("@sn")) marks.emplace_back("@sn", server.makePrizeCode(500, 2).code);
    // What earlier replies named, for the requests after them.
    std::map<std::string, std::string> named = {{"@game", "0"}};

    for (std::string request : splitRequests(script)) {
        for (const auto& [mark, value] : marks) replaceAll(request, mark, value);
        for (const auto& [mark, value] : named) replaceAll(request, mark, value);
        const std::size_t line = request.find('\n');
        const std::string head = request.substr(0, line);
        const std::string body = line == std::string::npos ? "" : request.substr(line + 1);
        const std::size_t space = head.find(' ');
        if (space == std::string::npos) continue;
        const std::string method = head.substr(0, space);
        std::string path = head.substr(space + 1);
        if (path.empty() || path[0] != '/') path = "/" + path;
        const std::string bare = path.substr(0, path.find('?'));
        const bool graph = bare == "/graph" || bare.rfind("/graph/", 0) == 0;
        plat::HttpRequest r;
        r.url = "http://127.0.0.1:8787" + path;
        r.headers["Host"] = "127.0.0.1:8787";
        if (method == "POST") {
            // The Graph takes forms as they are; the game's routes take the envelope.
            r.method = "POST";
            r.body = graph ? body : plat::base64Encode(plat::desEcbEncrypt(kKey, body));
        } else if (method == "RAW") {
            r.method = "POST";
            r.body = body;
        } else if (method == "GET") {
            r.method = "GET";
            r.body = body;
        } else {
            continue;
        }
        const plat::HttpResponse answer = server.handle(r);
        if (answer.status == 200) {
            const nlohmann::json reply =
                graph ? nlohmann::json::parse(answer.body, nullptr, false) : opened(answer);
            if (!reply.is_object()) continue;
            if (auto id = reply.find("game_id"); id != reply.end() && id->is_number_integer()) {
                named["@game"] = id->dump();
            }
            if (auto cards = reply.find("player_cards");
                cards != reply.end() && cards->is_array()) {
                for (std::size_t i = 0; i < cards->size() && i < 5; ++i) {
                    named["@card" + std::to_string(i)] = (*cards)[i].dump();
                }
            }
            for (const char* key : {"code", "user_code"}) {
                if (auto v = reply.find(key); v != reply.end() && v->is_string()) {
                    named[std::string("@") + key] = v->get<std::string>();
                }
            }
        } else if (answer.status != 200 && answer.status != 400 && answer.status != 404 &&
                   answer.status != 405) {
            std::abort();  // a failure inside is a fault of the server's
        }
    }
    if (start) checkLedger(server, *start);
    return 0;
}
