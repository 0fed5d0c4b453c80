#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "gameserver/Database.h"

// Requests that change an account are played once per Idempotency-Key: the reply given is
// kept with the play, in its transaction, and a request sent again with the same key (a retry
// after a lost answer) is answered with that reply and plays nothing.
namespace gs {

namespace code {
// The Idempotency-Key was given before, for this account and route, with another body; the
// request is refused and nothing is played.
inline constexpr int kKeyReused = -20;
}  // namespace code

class KeptReplies {
  public:
    // Kept replies are forgotten after a day of the server's clock.
    static constexpr std::int64_t kKeepSeconds = 24 * 60 * 60;
    // Longer keys, or keys with other than visible ASCII, are refused.
    static constexpr std::size_t kMaxKeyLength = 128;

    explicit KeptReplies(Database& db);  // makes its table

    // The routes that move coins, diamonds, skills, prizes, codes, bindings, accounts or a
    // match, or clear the sign-in's report.
    static bool covers(int route);
    static bool usableKey(std::string_view key);

    struct Kept {
        std::string bodyDigest;
        nlohmann::json reply;
    };
    // The reply kept for (account, route, key) younger than a day at `now`.
    std::optional<Kept> find(const std::string& account, int route, const std::string& key,
                             std::int64_t now);
    // Keeps the reply; drops what has expired. The caller holds the play's transaction.
    void keep(const std::string& account, int route, const std::string& key,
              const std::string& bodyDigest, const nlohmann::json& reply, std::int64_t now);

    // The digest a request's body is compared by: its fields but the token, keys in a fixed
    // order.
    static std::string bodyDigest(const nlohmann::json& fields);

  private:
    Database& db_;
};

}  // namespace gs
