// Plays many duels through the local game server's own routes with simple player strategies.
// The opponent moves as the client moves it, within the caps the server hands out; the
// table shows each strategy's result per duel in antes and how the opponent played.
//   bench_opponent_sim [--duels N] [--seed S]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "gameserver/Caps.h"
#include "gameserver/Hands.h"
#include "gameserver/ServerCall.h"

namespace {

using gs::hands::Category;
using nlohmann::json;

// Plays duels with several player strategies, using a new in-memory server for each, and prints a
// row per strategy. A duel goes through the routes in a fixed order: open, pick, first bet,
// buying, second bet, with the game id and cards from earlier replies feeding the later calls.
// Between the calls playRound bets for both sides locally, and report turns the outcome into a
// request. Results gather in a Tally, which main turns into averages and shares; a refused reply
// ends its duel as an error and makes the exit code 1.
enum class Strategy { AlwaysCall, RaiseMost, RaiseOnPair, RaiseOnShown };

const char* nameOf(Strategy s) {
    switch (s) {
        case Strategy::AlwaysCall:
            return "always call";
        case Strategy::RaiseMost:
            return "always raise the most";
        case Strategy::RaiseOnPair:
            return "raise with a pair or better";
        case Strategy::RaiseOnShown:
            return "raise when the shown cards lead";
    }
    return "";
}

// A duel counts once its pick is accepted. One refused later is therefore in both duels and
// errors, and adds nothing to antes.
struct Tally {
    long duels = 0;
    long errors = 0;
    double antes = 0;       // the player's results, in antes
    double commission = 0;  // what the commission took from the player's wins, in antes
    long opponentFoldedDuels = 0;
    long folds = 0, calls = 0, raises = 0;  // the opponent's actions
};

// The client's random pick from a list of m: index round(r * (m - 1)), r uniform in [0, 1).
int pickIndex(std::mt19937_64& rng, int m) {
    if (m <= 0) return 0;
    // Rounding gives the two end indexes half the weight of the others. For m = 7, index 0 needs r
    // * 6 below 0.5, a chance of 1 in 12, while index 1 has 1 in 6.
    return static_cast<int>(
        std::lround(std::uniform_real_distribution<double>(0, 1)(rng) * (m - 1)));
}

// Bets are in antes and cover this round alone, without the opening ante. fold stays -1 unless the
// opponent folds, which sets 1; the player never folds here.
struct Round {
    std::vector<std::string> actions;
    int player = 0, enemy = 0;
    int fold = -1;
};

// One betting round: the player raises to its ratio cap when `raise` holds and calls
// otherwise; the opponent follows the client's rule within its cap.
Round playRound(bool playerFirst, int ratioCap, int enemyCap, bool raise, std::mt19937_64& rng,
                Tally& t) {
    Round r;
    std::string playerWord, enemyWord;
    bool playerTurn = playerFirst;
    while (true) {
        if (playerTurn) {
            // A single raise adds at most six antes and must end above the opponent's bet. With a
            // cap of 10, the player at 6 and the opponent at 8, most is 4 and 3 are needed, so the
            // player goes to 10.
            const int most = std::min(6, ratioCap - r.player);
            if (raise && most >= 1 && most >= r.enemy - r.player + 1) {
                r.player += most;
                playerWord = "raise";
            } else {
                // A call matches the opponent's bet whatever ratioCap says; as an opening move it
                // leaves the bet at 0.
                r.player = std::max(r.player, r.enemy);
                playerWord = "call";
            }
            r.actions.push_back(playerWord);
        } else {
            const int least = r.player - r.enemy, most = enemyCap - r.enemy;
            // The opponent folds when it has no room left, when its cap is below the player's bet
            // (cap 3 against 6), or otherwise by a 1 in 12 draw. The draw is made last, so the
            // first two cases use up no random number.
            if (most <= 0 || enemyCap < r.player || pickIndex(rng, 7) == 0) {
                r.actions.push_back("fold");
                r.fold = 1;
                ++t.folds;
                return r;
            }
            // The new bet lies between the player's bet and the cap. With the player at 2, the
            // opponent at 0 and a cap of 5, least is 2 and the pick adds 0 to 3, giving 2 to 5; 2
            // is a call.
            r.enemy += least + pickIndex(rng, most - least + 1);
            enemyWord = r.enemy == r.player ? "call" : "raise";
            ++(r.enemy == r.player ? t.calls : t.raises);
            r.actions.push_back(enemyWord);
        }
        // Whoever is behind moves next. At equal bets the side that has not spoken yet moves, so
        // an opening call at 0 still gets an answer; once both have spoken, equal bets end the
        // round.
        if (r.player > r.enemy) {
            playerTurn = false;
        } else if (r.player < r.enemy) {
            playerTurn = true;
        } else if (enemyWord.empty()) {
            playerTurn = false;
        } else if (playerWord.empty()) {
            playerTurn = true;
        } else {
            return r;
        }
    }
}

// A pair among the two shown cards beats none; then the higher card leads.
int shownStrength(const std::vector<int>& two) {
    // Cards are numbered four to a rank, so card / 4 is the rank, and 52 is the joker.
    const bool joker = two[0] == 52 || two[1] == 52;
    const int a = two[0] / 4, b = two[1] / 4;
    // The joker pairs with the other card, and 100 lifts a pair above any single rank. {20, 52}
    // gives 105, {20, 21} also 105, and {20, 47} gives 11.
    if (joker || a == b) return 100 + std::max(joker ? 0 : a, two[1] == 52 ? a : b);
    return std::max(a, b);
}

// Asked again for the second round. The bought cards can change the answer of RaiseOnPair, but
// RaiseOnShown compares the same shown cards and answers as before; a tie does not raise.
bool raises(Strategy s, const std::vector<int>& hand, const std::vector<int>& shown,
            const std::vector<int>& enemyShown) {
    switch (s) {
        case Strategy::AlwaysCall:
            return false;
        case Strategy::RaiseMost:
            return true;
        case Strategy::RaiseOnPair:
            return gs::hands::evaluate(hand).category >= Category::OnePair;
        case Strategy::RaiseOnShown:
            return shownStrength(shown) > shownStrength(enemyShown);
    }
    return false;
}

// Body for both bet routes. The bet keys are spelled "mutiple", unlike "enemy_max_multiple" in the
// replies.
json report(const std::string& token, std::int64_t game, const Round& r) {
    return {{"token", token},           {"game_id", game},
            {"actions", r.actions},     {"player_mutiple", r.player},
            {"enemy_mutiple", r.enemy}, {"fold", r.fold}};
}

void settle(const json& reply, const gs::catalogue::Table& table, std::int64_t enemyPile,
            Tally& t) {
    const std::int64_t winlose = reply.value("winlose", std::int64_t{0});
    t.antes += static_cast<double>(winlose) / table.bet;
    // A win is the opponent's pile less the commission. At a bet of 100, a pile of 400 and a
    // winlose of 380 add 3.8 antes and 0.2 commission.
    if (winlose > 0) t.commission += static_cast<double>(enemyPile - winlose) / table.bet;
}

void playDuel(gs::GameServer& server, const std::string& uuid, const std::string& token,
              Strategy strategy, std::mt19937_64& rng, Tally& t) {
    const auto& table = *gs::catalogue::table(1);
    // The purse is set afresh so that earlier results do not carry over into this duel.
    server.updatePlayer(uuid, [](gs::PlayerState& p) { p.coin = 20000; });
    const json open = gstest::call(server, "/game/open_bet", {{"token", token}, {"table_id", 1}});
    if (open.value("result", 0) != 1) {
        ++t.errors;
        return;
    }
    const std::int64_t game = open["game_id"];
    std::vector<int> hand = open["player_cards"];
    std::vector<int> shown = hand;
    // Two random cards are shown. The shuffle works on a copy, so hand keeps the server's order.
    std::shuffle(shown.begin(), shown.end(), rng);
    shown.resize(2);
    const json pick = gstest::call(server, "/game/pick",
                                   {{"token", token}, {"game_id", game}, {"player_pick", shown}});
    if (pick.value("result", 0) != 1) {
        ++t.errors;
        return;
    }
    const std::vector<int> enemyShown = pick["enemy_pick"];
    ++t.duels;

    const Round one = playRound(pick["whos_turn"] == 0, table.maxRatio1, pick["enemy_max_multiple"],
                                raises(strategy, hand, shown, enemyShown), rng, t);
    const json first = gstest::call(server, "/game/first_bet", report(token, game, one));
    // Result 2 settles the duel at the first bet, with no buying or second round; 1 goes on.
    if (first.value("result", 0) == 2) {
        if (one.fold == 1) ++t.opponentFoldedDuels;
        // The opponent's pile is its opening ante plus what it bet.
        settle(first, table, table.bet * (1 + one.enemy), t);
        return;
    }
    if (first.value("result", 0) != 1) {
        ++t.errors;
        return;
    }

    // The player changes the unshown cards that make nothing, as the opponent does.
    const std::vector<int> giveUp = gs::caps::giveUp(hand, shown);
    const json bought = gstest::call(
        server, "/game/buying", {{"token", token}, {"game_id", game}, {"player_buying", giveUp}});
    if (bought.value("result", 0) != 1) {
        ++t.errors;
        return;
    }
    // The second round's raise decision must see the hand after buying.
    hand = bought["player_cards"].get<std::vector<int>>();
    const Round two =
        playRound(bought["whos_turn"] != 1, table.maxRatio2, bought["enemy_max_multiple"],
                  raises(strategy, hand, shown, enemyShown), rng, t);
    const json second = gstest::call(server, "/game/second_bet", report(token, game, two));
    // Here 1 is the settled result, also when the opponent folded.
    if (second.value("result", 0) != 1) {
        ++t.errors;
        return;
    }
    if (two.fold == 1) ++t.opponentFoldedDuels;
    // Both rounds count: bets of 3 and 2 antes at 100 make a pile of 600.
    settle(second, table, table.bet * (1 + one.enemy + two.enemy), t);
}

}  // namespace

int main(int argc, char** argv) {
    long duels = 20000;
    std::uint64_t seed = 7;
    // Options are read in pairs; unknown names and a last argument without a value are ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--duels")) duels = std::atol(argv[i + 1]);
        if (!std::strcmp(argv[i], "--seed")) seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    std::printf("%-32s %8s %10s %10s %8s %7s %7s %7s\n", "strategy", "duels", "antes/duel",
                "commission", "opp fold", "folds", "calls", "raises");
    int worst = 0;
    for (Strategy s : {Strategy::AlwaysCall, Strategy::RaiseMost, Strategy::RaiseOnPair,
                       Strategy::RaiseOnShown}) {
        // Server and generator start from the same seed for each strategy, so no row depends on
        // the ones before it.
        gs::GameServer server({}, ":memory:", seed);
        std::mt19937_64 rng(seed);
        const std::string uuid = "51A0000000000001";
        const std::string token = gstest::signUpAndIn(server, uuid, "Sim");
        Tally t;
        for (long i = 0; i < duels; ++i) playDuel(server, uuid, token, s, rng, t);
        // At least 1, so a run without counted duels prints zeros instead of dividing by zero.
        const double n = t.duels > 0 ? static_cast<double>(t.duels) : 1;
        // The last three columns are shares of the opponent's actions, while "opp fold" is a share
        // of duels.
        const double actions = std::max(1L, t.folds + t.calls + t.raises);
        std::printf("%-32s %8ld %+10.3f %10.3f %7.1f%% %6.1f%% %6.1f%% %6.1f%%\n", nameOf(s),
                    t.duels, t.antes / n, t.commission / n, 100.0 * t.opponentFoldedDuels / n,
                    100.0 * t.folds / actions, 100.0 * t.calls / actions,
                    100.0 * t.raises / actions);
        if (t.errors > 0) {
            std::fprintf(stderr, "%s: %ld duels refused or broken\n", nameOf(s), t.errors);
            worst = 1;
        }
    }
    return worst;
}
