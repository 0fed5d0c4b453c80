// The double-up: its options and the one bet a won match allows.
#include "gameserver/DoubleRoutes.h"

#include <random>
#include <string>

#include "gameserver/Ledger.h"

namespace gs {

namespace {

// The primary key on game_id is what holds a match to one bet. player_coin keeps the balance right
// after the bet, so that a repeated request can be answered with the same figures.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS double_bets (
    game_id INTEGER PRIMARY KEY REFERENCES matches (id) ON DELETE CASCADE,
    player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    bet_option INTEGER NOT NULL,
    bet_amount INTEGER NOT NULL,
    result_card INTEGER NOT NULL,
    win_lose INTEGER NOT NULL,
    player_coin INTEGER NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS double_fixes (
    id INTEGER PRIMARY KEY,
    card INTEGER NOT NULL
);
)";

// The next fixed card, taken from the queue; otherwise a card of the seeded dice.
int drawCard(Database& db, std::mt19937_64& dice) {
    // The lowest id goes first, so fixed cards come out in the order they were queued. doubleBet
    // calls this inside its transaction: if the bet fails later, the rollback also puts the card
    // back in the queue.
    Statement q(db, "SELECT id, card FROM double_fixes ORDER BY id LIMIT 1");
    if (q.step()) {
        const std::int64_t id = q.integer(0);
        const int card = static_cast<int>(q.integer(1));
        Statement drop(db, "DELETE FROM double_fixes WHERE id = ?1");
        drop.bind(1, id).run();
        return card;
    }
    std::uniform_int_distribution<int> draw(0, deck::kCards - 1);
    return draw(dice);
}

// Suits by index % 4 as the cards are drawn, the joker apart.
enum Suit { kClub = 0, kDiamond = 1, kHeart = 2, kSpade = 3 };

// Indexed by option - 1, so the order has to match the option numbers in double_up::wins: "black"
// at index 1 is option 2.
const char* const kNames[double_up::kOptions] = {"joker", "black",   "red", "spade",
                                                 "heart", "diamond", "club"};

// Asks the same rule that settles a bet, so the cards shown for an option are exactly those that
// pay.
nlohmann::json cardsOf(int option) {
    nlohmann::json cards = nlohmann::json::array();
    for (int card = 0; card < deck::kCards; ++card) {
        if (double_up::wins(option, card)) cards.push_back(card);
    }
    return cards;
}

nlohmann::json doubleConfig(RouteContext& ctx, const nlohmann::json& fields) {
    ctx.authenticate(fields);
    // Entry 0 is a placeholder: the client reads the options by their number.
    nlohmann::json configs = nlohmann::json::array({nlohmann::json::object()});
    for (int option = 1; option <= double_up::kOptions; ++option) {
        configs.push_back({{"id", option},
                           {"name", kNames[option - 1]},
                           {"multiple", double_up::kMultiples[option - 1]},
                           {"cards", cardsOf(option)}});
    }
    return {{"result", code::kOk}, {"configs", configs}};
}

// Reads columns by position: the row must come from a SELECT of game_id, result_card, win_lose and
// player_coin, in that order.
nlohmann::json betReply(const Statement& row) {
    return {{"result", code::kOk},
            {"game_id", row.integer(0)},
            {"result_card", row.integer(1)},
            {"win_lose", row.integer(2)},
            {"player_coin", row.integer(3)}};
}

nlohmann::json doubleBet(RouteContext& ctx, const nlohmann::json& fields) {
    PlayerState player = ctx.authenticate(fields);
    const std::int64_t gameId = integerField(fields, "game_id");
    const std::int64_t option = integerField(fields, "bet_option");
    const std::int64_t stake = integerField(fields, "bet_amount");
    Database& db = ctx.store.db();
    // Run before the transaction begins. Inside one, a rollback would remove the new tables while
    // createOnce still remembered them as made.
    db.createOnce(kSchema);

    // A bet sent again after its reply was lost is answered as the first, settling nothing.
    {
        // This comes before the checks on option and stake, so a repeat with other values still
        // gets the first result. A game_id bet on by another player finds no row here and is
        // refused below as not won.
        Statement q(db,
                    "SELECT game_id, result_card, win_lose, player_coin FROM double_bets "
                    "WHERE game_id = ?1 AND player_id = ?2");
        q.bind(1, gameId).bind(2, player.id);
        if (q.step()) return betReply(q);
    }
    const std::optional<MatchState> match = MatchStore(db).byId(gameId);
    const std::optional<std::int64_t> won =
        match && match->playerId == player.id ? wonAmount(db, *match) : std::nullopt;
    if (!won || *won <= 0) return {{"result", code::kDoubleNotWon}};
    if (option < 1 || option > double_up::kOptions) return {{"result", code::kDoubleNoOption}};
    // The stake is the whole amount won, neither more nor less; bet_amount only confirms it.
    if (stake != *won) return {{"result", code::kDoubleWrongStake}};
    if (player.coin < stake) return {{"result", code::kDoubleCoinsShort}};

    // From here the drawn card, both ledger entries, the player and the bet row stand or fall
    // together. A second row for the same game_id, for instance, fails on the primary key and
    // undoes the rest.
    Transaction t(db);
    const int card = drawCard(db, ctx.dice);
    const int o = static_cast<int>(option);
    // The payout includes the stake, which is taken separately below. With a stake of 300 and a
    // multiple of 2, the entries are -300 and +600, a net gain of 300; a losing card posts -300
    // and 0.
    const std::int64_t paid = double_up::wins(o, card) ? stake * double_up::kMultiples[o - 1] : 0;

    Ledger ledger(db);
    ledger.post(player, gameId, reason::kDoubleStake, balance::kCoin, -stake, ctx.now);
    ledger.post(player, gameId, reason::kDoublePayout, balance::kCoin, paid, ctx.now);
    ctx.store.savePlayer(player);
    Statement insert(db,
                     "INSERT INTO double_bets (game_id, player_id, bet_option, bet_amount, "
                     "result_card, win_lose, player_coin, created_at) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    insert.bind(1, gameId).bind(2, player.id).bind(3, option).bind(4, stake);
    insert.bind(5, card).bind(6, paid).bind(7, player.coin).bind(8, ctx.now);
    insert.run();
    t.commit();
    return {{"result", code::kOk},
            {"game_id", gameId},
            {"result_card", card},
            {"win_lose", paid},
            {"player_coin", player.coin}};
}

}  // namespace

// Recovers the winnings from the stored replies instead of from the match itself. The first
// settling reply with an integer winlose decides; a loss or a draw gives nullopt, just like an
// unsettled match.
std::optional<std::int64_t> wonAmount(Database& db, const MatchState& match) {
    if (match.state != "settled") return std::nullopt;
    // The reply that settled it: a fold in the first round (result 2), else the showdown.
    Statement q(db,
                "SELECT route, reply FROM duel_replies WHERE match_id = ?1 AND route IN (?2, ?3) "
                "ORDER BY route DESC");
    q.bind(1, match.id)
        .bind(2, static_cast<int>(GAME_FIRST_BET))
        .bind(3, static_cast<int>(GAME_SECOND_BET));
    while (q.step()) {
        // With exceptions off, unreadable JSON yields a discarded value, which is not an object
        // and is skipped.
        const auto reply = nlohmann::json::parse(q.text(1), nullptr, false);
        if (!reply.is_object()) continue;
        // A first-round reply counts only with result 2. If its result is 0, it is passed over and
        // the second-round reply supplies the amount.
        const bool settling = q.integer(0) == GAME_SECOND_BET || reply.value("result", 0) == 2;
        const auto winlose = reply.find("winlose");
        if (!settling || winlose == reply.end() || !winlose->is_number_integer()) continue;
        const std::int64_t won = winlose->get<std::int64_t>();
        if (won > 0) return won;
        return std::nullopt;
    }
    return std::nullopt;
}

bool double_up::wins(int option, int card) {
    if (card < 0 || card >= deck::kCards) return false;
    // Tested before the suit, since card % 4 would give the joker one too. Card 6, for example,
    // has 6 % 4 = 2, a heart, and wins for options 3 and 5.
    if (card == deck::kJoker) return option == 1;
    const int suit = card % 4;
    const bool black = suit == kSpade || suit == kClub;
    switch (option) {
        case 2:
            return black;
        case 3:
            return !black;
        case 4:
            return suit == kSpade;
        case 5:
            return suit == kHeart;
        case 6:
            return suit == kDiamond;
        case 7:
            return suit == kClub;
        default:
            return false;
    }
}

void queueDoubleCard(Database& db, int card) {
    // A card can be queued before the first bet has created the tables.
    db.createOnce(kSchema);
    Statement q(db, "INSERT INTO double_fixes (card) VALUES (?1)");
    q.bind(1, card).run();
}

void addDoubleRoutes(RouteHandlers& routes) {
    routes[DOUBLE_CONFIG] = doubleConfig;
    routes[DOUBLE_BET] = doubleBet;
}

}  // namespace gs
