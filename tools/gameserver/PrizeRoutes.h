#pragma once
#include <cstdint>
#include <string>

#include "gameserver/Routes.h"
#include "gameserver/Store.h"

// The prize mailbox: prizes kept for a player until claimed, one by one. Testers grant them
// with `quenbo-gameserver grant-prize`.
namespace gs {

namespace code {
inline constexpr int kNoSuchPrize = -5;  // "/users/prize": not a prize of this player
}  // namespace code

namespace reason {
inline constexpr const char* kPrize = "prize";
}  // namespace reason

namespace prize_kind {
inline constexpr int kFriendSignIn = 0;
inline constexpr int kSystem = 1;
}  // namespace prize_kind

struct PrizeGrant {
    std::string uuid;  // the account it is for
    std::int64_t coin = 0;
    std::int64_t diamond = 0;
    int kind = prize_kind::kSystem;
    std::string friendName;  // the friend whose sign-in earned it (kind 0)
};

// Stores a prize for the account; returns its id. std::invalid_argument for an unknown
// account or an amount below 0 or above kMaxAdminAmount.
std::int64_t grantPrize(Store& store, const PrizeGrant& grant, std::int64_t now);

// `grant-prize --db FILE --uuid ID [--coin N] [--diamond N] [--kind 0|1] [--friend NAME]`:
// argv[0] is "grant-prize". Prints the prize's id; returns the process's exit code.
int grantPrizeCommand(int argc, char** argv);

// "/users/prize_amount", "/users/prize_list", "/users/prize"
void addPrizeRoutes(RouteHandlers& routes);

}  // namespace gs
