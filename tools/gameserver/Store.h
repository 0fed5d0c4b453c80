#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "gameserver/Catalogue.h"
#include "gameserver/Database.h"

namespace gs {

// One account as the server keeps it.
struct PlayerState {
    std::int64_t id = 0;
    std::string uuid;  // the device identifier the account signs in with
    std::string nickname;
    std::string device;  // "ANDROID" or "iOS"
    std::optional<std::string> fbId;
    std::int64_t coin = 0;
    std::int64_t diamond = 0;
    int level = 1;
    std::int64_t exp = 0;       // experience within the current level
    std::int64_t refillAt = 0;  // unix seconds at which the refill bank was last emptied
    // The last match left unfinished, reported with the next sign-in and then cleared.
    int uncompleteGameId = 0;
    std::int64_t uncompleteWinlose = 0;
    std::int64_t rewardCoin = 0;  // rewards of a level that match reached
    int rewardDiamond = 0;
    std::int64_t coinBackPool = 0;
    int win = 0;
    int lose = 0;
    std::array<int, catalogue::kSkillCount> skills{};  // level of each skill
    std::int64_t createdAt = 0;
};

// Accounts and tokens in SQLite. Other route groups add their own tables through db().
class Store {
  public:
    explicit Store(const std::string& path);  // ":memory:" for tests

    std::optional<PlayerState> playerByUuid(const std::string& uuid);
    std::optional<PlayerState> playerById(std::int64_t id);
    bool nicknameTaken(const std::string& nickname);  // letter case does not matter

    // A new account with the catalogue's starting values.
    PlayerState createPlayer(const std::string& uuid, const std::string& nickname,
                             const std::string& device, std::int64_t now);
    // Writes every field but id, uuid and createdAt; false when no such account exists.
    bool savePlayer(const PlayerState& player);

    // One token per player: issuing one replaces the one before. Only a digest is kept.
    void issueToken(std::int64_t playerId, const std::string& digest, std::int64_t expiresAt);
    // The player of a live token, or nothing for an unknown, replaced or expired one.
    std::optional<std::int64_t> playerOfToken(const std::string& digest, std::int64_t now);

    bool packBought(std::int64_t playerId, const std::string& productId);

    Database& db() { return db_; }

  private:
    Database db_;
};

}  // namespace gs
