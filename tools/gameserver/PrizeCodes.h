#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "gameserver/Database.h"
#include "gameserver/Routes.h"

// Prize codes: 18 letters and digits that pay coins and diamonds once per account, until
// they expire or their draws are used up. "/prize/draw" redeems them.
namespace gs {

namespace code {
inline constexpr int kNoSuchCode = -5;
inline constexpr int kCodeClaimed = -6;  // this account drew it already
inline constexpr int kCodeExpired = -7;
inline constexpr int kCodeUsedUp = -8;  // every draw it allows was made
}  // namespace code

struct PrizeCode {
    std::string code;
    std::int64_t coin = 0;
    std::int64_t diamond = 0;
    std::int64_t expiresAt = 0;  // unix seconds; 0 never
    int limit = 0;               // draws in all; 0 no limit
};

class PrizeCodes {
  public:
    static constexpr int kLength = 18;

    explicit PrizeCodes(Database& db);
    // A new code from the system's secure random source, stored with its prize and terms.
    // std::invalid_argument for an amount below 0 or above kMaxAdminAmount, or a negative
    // expiry or limit.
    PrizeCode create(std::int64_t coin, std::int64_t diamond, std::int64_t expiresAt, int limit);
    std::optional<PrizeCode> find(const std::string& code);
    int draws(const std::string& code);

  private:
    Database& db_;
};

// "/prize/draw"
void addPrizeCodeRoutes(RouteHandlers& routes);

}  // namespace gs
