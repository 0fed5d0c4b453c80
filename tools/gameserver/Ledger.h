#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gameserver/Database.h"
#include "gameserver/Store.h"

// Every change of a balance is one row here: which balance, by how much, why, in which match,
// and what it came to. The rows of an account add up to its balances since its sign-up.
namespace gs {

namespace balance {
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kDiamond = "diamond";
inline constexpr const char* kCoinBackPool = "coin_back_pool";
}  // namespace balance

namespace reason {
inline constexpr const char* kAnte = "ante";      // taken when a match opens
inline constexpr const char* kBet = "bet";        // a betting round's units
inline constexpr const char* kPayout = "payout";  // the pot to the winner, a draw's own pile back
inline constexpr const char* kCoinBack = "coin_back";        // the share of a lost pile set aside
inline constexpr const char* kLevelReward = "level_reward";  // a level reached
}  // namespace reason

// The largest coin or diamond amount an admin command (a granted prize, a prize code) may
// pay at once: far above any table's stakes, far below what a balance can hold.
inline constexpr std::int64_t kMaxAdminAmount = 2'000'000'000;

// A change the ledger refuses: the balance would pass the range of its integer.
struct BalanceOverflow : std::overflow_error {
    using std::overflow_error::overflow_error;
};

struct LedgerEntry {
    std::int64_t id = 0;
    std::int64_t playerId = 0;
    std::optional<std::int64_t> matchId;
    std::string reason;
    std::string balance;  // one of balance::
    std::int64_t amount = 0;
    std::int64_t after = 0;  // the balance after the change
    std::int64_t at = 0;
};

class Ledger {
  public:
    explicit Ledger(Database& db);

    // Adds `amount` to one balance of `player` and writes its row; the caller saves the
    // player in the same transaction. An amount of 0 changes and writes nothing; one that
    // would overflow the balance changes and writes nothing and throws BalanceOverflow.
    void post(PlayerState& player, std::optional<std::int64_t> matchId, std::string_view reason,
              std::string_view balance, std::int64_t amount, std::int64_t now);

    std::vector<LedgerEntry> of(std::int64_t playerId);

  private:
    Database& db_;
};

}  // namespace gs
