#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/net/JsonObject.h"
#include "model/Player.h"

// The signed-in player, made from the text of a "/users/signin" reply. The one place where
// coins, diamonds, experience, nickname and the coin-back pool change: each write of those
// triggers its bus name (a GameEvent with no argument), also when the value is the same.
class PlayerInfo {
  public:
    explicit PlayerInfo(const JsonValue& reply = nullptr);

    const std::optional<std::string>& token() const { return player_.token; }
    void token(std::optional<std::string> v) { player_.token = std::move(v); }
    double expire() const { return player_.expire; }
    void expire(double v) { player_.expire = v; }

    double coin() const { return player_.coin; }
    void coin(double v);  // "GAME_COIN_CHANGE_EVENT"
    double diamond() const { return player_.diamond; }
    void diamond(double v);  // "GAME_DIAMOND_CHANGE_EVENT"

    // Reads and writes a real; stored cut to a 32-bit integer (12.7 stores 12).
    double level() const { return player_.level; }
    void level(double v);

    double exp() const { return player_.exp; }
    void exp(double v);  // "GAME_EXP_CHANGE_EVENT"
    double next_exp() const { return player_.next_exp; }
    void next_exp(double v) { player_.next_exp = v; }
    double refill_timestamp() const { return player_.refill_timestamp; }
    void refill_timestamp(double v) { player_.refill_timestamp = v; }
    double reward_coin() const { return player_.reward_coin; }
    void reward_coin(double v) { player_.reward_coin = v; }
    int32_t reward_diamond() const { return player_.reward_diamond; }
    void reward_diamond(int32_t v) { player_.reward_diamond = v; }
    int32_t uncomplete_game_id() const { return player_.uncomplete_game_id; }
    void uncomplete_game_id(int32_t v) { player_.uncomplete_game_id = v; }
    double uncomplete_winlose() const { return player_.uncomplete_winlose; }
    void uncomplete_winlose(double v) { player_.uncomplete_winlose = v; }
    const std::optional<std::string>& fb_id() const { return player_.fb_id; }
    void fb_id(std::optional<std::string> v) { player_.fb_id = std::move(v); }

    double coin_back_pool() const { return player_.coin_back_pool; }
    void coin_back_pool(double v);  // "GAME_COIN_BACK_CHANGE"
    const std::optional<std::string>& nickname() const { return player_.nickname; }
    void nickname(std::optional<std::string> v);  // "GAME_NICKNAME_CHANGE_EVENT"

    int32_t exchange_rate() const { return player_.exchange_rate; }

    const std::vector<std::shared_ptr<Skill>>& skills() const { return player_.skills; }
    // Both list setters keep skills_next as long as skills, so an index of skills reads both.
    void skills(std::vector<std::shared_ptr<Skill>> v);
    const std::vector<std::shared_ptr<Skill>>& skills_next() const { return player_.skills_next; }
    void skills_next(std::vector<std::shared_ptr<Skill>> v);
    const std::shared_ptr<PlayerRecord>& player_record() const { return player_.player_record; }
    void player_record(std::shared_ptr<PlayerRecord> v) { player_.player_record = std::move(v); }

    // Triggers the five change names in order without changing anything.
    void boardcast();
    // Puts the raised skill's levels in place and triggers "GAME_SKILL_RAISE" with the
    // index as argument; an index outside skills does nothing.
    void skill_raise(int32_t index, std::shared_ptr<Skill> current, std::shared_ptr<Skill> next);

  private:
    static void announce(const char* name);
    Player player_;
};
