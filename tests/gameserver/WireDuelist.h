#pragma once
// A scripted player that plays whole duels against a game server over HTTP, on one
// kept-open libcurl connection as the client keeps it. Shared by the load benchmark and the
// crash test.
#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/Cipher.h"

namespace gstest {

class WireDuelist {
  public:
    // A settlement the server acknowledged: its match and the coins it left.
    struct Settled {
        std::int64_t gameId = 0;
        std::int64_t playerCoin = 0;
    };

    WireDuelist(int port, std::string uuid, std::string key = "35716248")
        : base_("http://127.0.0.1:" + std::to_string(port)),
          uuid_(uuid),
          base_uuid_(std::move(uuid)),
          key_(std::move(key)),
          curl_(curl_easy_init()) {
        headers_ = curl_slist_append(nullptr, "Content-type: application/json");
        curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &body_);
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, 20000L);
    }
    ~WireDuelist() {
        curl_slist_free_all(headers_);
        curl_easy_cleanup(curl_);
    }
    WireDuelist(const WireDuelist&) = delete;
    WireDuelist& operator=(const WireDuelist&) = delete;

    // Milliseconds to wait before each call (a player watching the table).
    void setPause(int ms) { pauseMs_ = ms; }
    // Wall time of every call answered, in milliseconds.
    const std::vector<double>& callMs() const { return callMs_; }
    int failedCalls() const { return failed_; }
    // The account it plays as now (a new one when the last left the table's range).
    const std::string& uuid() const { return uuid_; }

    // Signs up (once) and in; false when the server did not let it.
    bool signIn() {
        if (!signedUp_) {
            const auto up =
                call("/users/signup",
                     {{"uuid", uuid_},
                      {"name", "P" + uuid_.substr(uuid_.size() > 13 ? uuid_.size() - 13 : 0)},
                      {"device", "ANDROID"}});
            if (!up || up->value("result", 0) != 1) return false;
            signedUp_ = true;
        }
        const auto in =
            call("/users/signin", {{"uuid", uuid_}, {"device", "ANDROID"}, {"version", "1.0.0"}});
        if (!in || in->value("result", 0) != 1) return false;
        token_ = in->value("token", "");
        return !token_.empty();
    }

    // One duel from the table's opening to its settlement, each round raised once and called.
    // The settlement when the server acknowledged one.
    std::optional<Settled> duel(int table = 1) {
        auto open = [&] {
            return call("/game/open_bet",
                        {{"token", token_}, {"table_id", table}, {"assign", ""}, {"exclude", ""}});
        };
        auto opened = open();
        if (opened && opened->value("result", 0) != 1 && opened->contains("result")) {
            // Won or lost out of the table's range: a new account sits down instead.
            uuid_ = base_uuid_ + "N" + std::to_string(++accounts_);
            signedUp_ = false;
            if (!signIn()) return std::nullopt;
            opened = open();
        }
        if (!opened || opened->value("result", 0) != 1) return std::nullopt;
        const std::int64_t game = opened->value("game_id", std::int64_t{0});
        const auto cards = opened->value("player_cards", std::vector<int>());
        if (cards.size() < 2) return std::nullopt;
        const auto picked =
            call("/game/pick",
                 {{"token", token_}, {"game_id", game}, {"player_pick", {cards[0], cards[1]}}});
        if (!picked || picked->value("result", 0) != 1) return std::nullopt;
        const auto first = round("/game/first_bet", game, *picked);
        if (!first) return std::nullopt;
        if (first->value("result", 0) != 1) return settledBy(*first, game);
        const auto bought =
            call("/game/buying",
                 {{"token", token_}, {"game_id", game}, {"player_buying", std::vector<int>()}});
        if (!bought || bought->value("result", 0) != 1) return std::nullopt;
        const auto second = round("/game/second_bet", game, *bought);
        if (!second) return std::nullopt;
        return settledBy(*second, game);
    }

  private:
    static size_t collect(char* data, size_t size, size_t n, void* out) {
        static_cast<std::string*>(out)->append(data, size * n);
        return size * n;
    }

    static std::optional<Settled> settledBy(const nlohmann::json& reply, std::int64_t game) {
        // 1 after round two and 2 after a fold both settle the match.
        const int result = reply.value("result", 0);
        if ((result != 1 && result != 2) || !reply.contains("player_coin")) return std::nullopt;
        return Settled{game, reply.value("player_coin", std::int64_t{0})};
    }

    // Raise one unit and be called; against an opponent that may not raise, it folds.
    std::optional<nlohmann::json> round(const char* route, std::int64_t game,
                                        const nlohmann::json& before) {
        const bool playerFirst = before.value("whos_turn", 0) == 0;
        const int cap = before.value("enemy_max_multiple", 0);
        nlohmann::json f = {{"token", token_}, {"game_id", game}};
        if (cap >= 1) {
            f.update({{"actions", {"raise", "call"}},
                      {"player_mutiple", 1},
                      {"enemy_mutiple", 1},
                      {"fold", -1}});
        } else if (playerFirst) {
            f.update({{"actions", {"raise", "fold"}},
                      {"player_mutiple", 1},
                      {"enemy_mutiple", 0},
                      {"fold", 1}});
        } else {
            f.update(
                {{"actions", {"fold"}}, {"player_mutiple", 0}, {"enemy_mutiple", 0}, {"fold", 1}});
        }
        return call(route, f);
    }

    std::optional<nlohmann::json> call(const std::string& route, const nlohmann::json& fields) {
        if (pauseMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs_));
        const std::string url = base_ + route;
        const std::string sealed = plat::base64Encode(plat::desEcbEncrypt(key_, fields.dump()));
        body_.clear();
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, sealed.c_str());
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE, static_cast<long>(sealed.size()));
        const auto t0 = std::chrono::steady_clock::now();
        const CURLcode code = curl_easy_perform(curl_);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        long status = 0;
        curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
        if (code != CURLE_OK || status != 200) {
            ++failed_;
            return std::nullopt;
        }
        callMs_.push_back(ms);
        const auto bytes = plat::base64Decode(body_);
        const auto text = bytes ? plat::desEcbDecrypt(key_, *bytes) : std::nullopt;
        if (!text) {
            ++failed_;
            return std::nullopt;
        }
        auto reply = nlohmann::json::parse(*text, nullptr, false);
        if (!reply.is_object()) {
            ++failed_;
            return std::nullopt;
        }
        return reply;
    }

    std::string base_, uuid_, base_uuid_, key_;
    int accounts_ = 0;
    CURL* curl_;
    curl_slist* headers_ = nullptr;
    std::string body_;
    std::string token_;
    bool signedUp_ = false;
    int pauseMs_ = 0;
    int failed_ = 0;
    std::vector<double> callMs_;
};

}  // namespace gstest
