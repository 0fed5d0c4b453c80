// The duel's routes: each checks the match's step and the report against the rules, plays
// the server's side, settles through the ledger and keeps its reply for a repeat.
#include "gameserver/DuelRoutes.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "gameserver/Caps.h"
#include "gameserver/Catalogue.h"
#include "gameserver/Hands.h"
#include "gameserver/Ledger.h"
#include "gameserver/PlayerJson.h"
#include "platform/core/Trace.h"

namespace gs {

namespace {

// duels holds one JSON record per match and is rewritten at every step. duel_replies holds one
// reply per match and route, which is what lets a repeated request be answered without playing the
// step again. deal_fixes is a queue: a row is used by one deal and then deleted.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS duels (
    match_id INTEGER PRIMARY KEY REFERENCES matches (id) ON DELETE CASCADE,
    detail TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS duel_replies (
    match_id INTEGER NOT NULL REFERENCES matches (id) ON DELETE CASCADE,
    route INTEGER NOT NULL,
    request TEXT NOT NULL,
    reply TEXT NOT NULL,
    PRIMARY KEY (match_id, route)
);
CREATE TABLE IF NOT EXISTS deal_fixes (
    id INTEGER PRIMARY KEY,
    fix TEXT NOT NULL
);
)";

// Cards each side shows after the deal. The rest of the five-card hand is what may be exchanged,
// hence the limit of three below.
constexpr int kPick = 2;
constexpr int kMaxExchange = 3;
// A round longer than this cannot stay within any cap the server hands out.
constexpr size_t kMaxActions = 64;

namespace stage {
// A duel moves through these in the order listed, one route a step, except that a fold in the
// first round goes straight from picked to settled. The texts are stored in the duel's JSON and
// compared on load, so changing one strands the matches already saved with it.
constexpr const char* kDealt = "dealt";
constexpr const char* kPicked = "picked";
constexpr const char* kFirstBet = "first_bet";
constexpr const char* kBought = "bought";
constexpr const char* kSettled = "settled";
}  // namespace stage

// Written to the match row, while stage::kSettled goes into the duel record. loadStep takes any
// match state other than match_state::kOpen as finished.
constexpr const char* kSettledState = "settled";

// Each function below that other code can call with a database runs this, directly or through
// loadStep, before it reads or writes the tables. Helpers such as takeDealFix and loadDuel rely on
// that having happened.
void ensureSchema(Database& db) {
    db.createOnce(kSchema);
}

// --- the fix ---------------------------------------------------------------------------

nlohmann::json fixJson(const DealFix& f) {
    // The four lists are always written, and an empty one means nothing is fixed there. The
    // optional choices below are written when set, so a missing key means the server decides for
    // itself.
    nlohmann::json j = {{"player_cards", f.playerCards},
                        {"enemy_cards", f.enemyCards},
                        {"player_replacements", f.playerReplacements},
                        {"enemy_replacements", f.enemyReplacements}};
    if (f.enemyPick) j["enemy_pick"] = *f.enemyPick;
    if (f.enemyExchange) j["enemy_exchange"] = *f.enemyExchange;
    if (f.enemyMaxMultiple1) j["enemy_max_multiple1"] = *f.enemyMaxMultiple1;
    if (f.enemyMaxMultiple2) j["enemy_max_multiple2"] = *f.enemyMaxMultiple2;
    if (f.whosTurn1) j["whos_turn1"] = *f.whosTurn1;
    if (f.whosTurn2) j["whos_turn2"] = *f.whosTurn2;
    return j;
}

// A missing key and an explicit null both read as "not fixed". A value of another type makes get
// throw.
template <typename T>
std::optional<T> optionalOf(const nlohmann::json& j, const char* key) {
    if (!j.contains(key) || j[key].is_null()) return std::nullopt;
    return j[key].get<T>();
}

// The inverse of fixJson; the key names must stay the same in both, and in the fixedInt and
// fixedCards lookups of the routes.
DealFix fixFrom(const nlohmann::json& j) {
    DealFix f;
    f.playerCards = j.value("player_cards", std::vector<int>());
    f.enemyCards = j.value("enemy_cards", std::vector<int>());
    f.playerReplacements = j.value("player_replacements", std::vector<int>());
    f.enemyReplacements = j.value("enemy_replacements", std::vector<int>());
    f.enemyPick = optionalOf<std::vector<int>>(j, "enemy_pick");
    f.enemyExchange = optionalOf<std::vector<int>>(j, "enemy_exchange");
    f.enemyMaxMultiple1 = optionalOf<int>(j, "enemy_max_multiple1");
    f.enemyMaxMultiple2 = optionalOf<int>(j, "enemy_max_multiple2");
    f.whosTurn1 = optionalOf<int>(j, "whos_turn1");
    f.whosTurn2 = optionalOf<int>(j, "whos_turn2");
    return f;
}

// Takes the oldest queued fix, so fixes apply in the order they were queued, one a deal.
std::optional<DealFix> takeDealFix(Database& db) {
    Statement q(db, "SELECT id, fix FROM deal_fixes ORDER BY id LIMIT 1");
    if (!q.step()) return std::nullopt;
    const std::int64_t id = q.integer(0);
    const auto text = nlohmann::json::parse(q.text(1), nullptr, false);
    // The row goes before its text is judged, so a fix that does not parse is dropped and the deal
    // is random, rather than blocking the queue for later deals.
    Statement drop(db, "DELETE FROM deal_fixes WHERE id = ?1");
    drop.bind(1, id).run();
    if (!text.is_object()) return std::nullopt;
    return fixFrom(text);
}

bool contains(const std::vector<int>& list, int card) {
    return std::find(list.begin(), list.end(), card) != list.end();
}

// A set drops repeats, so the sizes differ exactly when a card occurs twice. An empty list counts
// as distinct.
bool distinct(const std::vector<int>& list) {
    return std::set<int>(list.begin(), list.end()).size() == list.size();
}

// --- the duel record -------------------------------------------------------------------

struct DuelState {
    // The defaults describe a duel just dealt, and loadDuel falls back on them when a match has no
    // record.
    std::string stage = stage::kDealt;
    std::vector<int> playerPick;
    std::vector<int> enemyPick;
    // Settled in pick, before the first bet, and carried out in buying. In between, the client
    // learns just how many cards it holds.
    std::vector<int> enemyGiveUp;  // the cards the opponent exchanges
    // 0 when the player opens the round, 1 when the opponent does.
    int whosTurn1 = 0;
    int whosTurn2 = 0;
    // The highest units the opponent goes to in that round. duel::refusal holds the client's
    // report to it.
    int enemyCap1 = 0;
    int enemyCap2 = 0;
    // Counted in units of the match's bet, without the opening bet; settle adds that one unit to
    // each side.
    std::int64_t player1 = 0, enemy1 = 0, player2 = 0, enemy2 = 0;  // units per round
    nlohmann::json fix;  // the opponent's fixed choices, or null
};

// Field for field the counterpart of duelFrom. A field added to DuelState has to go into both, or
// it is lost between two steps.
nlohmann::json duelJson(const DuelState& d) {
    return {{"stage", d.stage},
            {"player_pick", d.playerPick},
            {"enemy_pick", d.enemyPick},
            {"enemy_give_up", d.enemyGiveUp},
            {"whos_turn1", d.whosTurn1},
            {"whos_turn2", d.whosTurn2},
            {"enemy_cap1", d.enemyCap1},
            {"enemy_cap2", d.enemyCap2},
            {"player1", d.player1},
            {"enemy1", d.enemy1},
            {"player2", d.player2},
            {"enemy2", d.enemy2},
            {"fix", d.fix}};
}

// Text that is no JSON object gives a fresh duel, and a missing key gives the field's default, so
// records saved before a key existed still load.
DuelState duelFrom(const nlohmann::json& j) {
    DuelState d;
    if (!j.is_object()) return d;
    d.stage = j.value("stage", std::string(stage::kDealt));
    d.playerPick = j.value("player_pick", std::vector<int>());
    d.enemyPick = j.value("enemy_pick", std::vector<int>());
    d.enemyGiveUp = j.value("enemy_give_up", std::vector<int>());
    d.whosTurn1 = j.value("whos_turn1", 0);
    d.whosTurn2 = j.value("whos_turn2", 0);
    d.enemyCap1 = j.value("enemy_cap1", 0);
    d.enemyCap2 = j.value("enemy_cap2", 0);
    d.player1 = j.value("player1", std::int64_t{0});
    d.enemy1 = j.value("enemy1", std::int64_t{0});
    d.player2 = j.value("player2", std::int64_t{0});
    d.enemy2 = j.value("enemy2", std::int64_t{0});
    d.fix = j.contains("fix") ? j["fix"] : nlohmann::json();
    return d;
}

// A match without a row reads as freshly dealt, which untouched relies on too.
DuelState loadDuel(Database& db, std::int64_t matchId) {
    Statement q(db, "SELECT detail FROM duels WHERE match_id = ?1");
    q.bind(1, matchId);
    if (!q.step()) return {};
    return duelFrom(nlohmann::json::parse(q.text(0), nullptr, false));
}

// Replaces the whole record, so the caller passes the full state it loaded and changed, not a part
// of it.
void saveDuel(Database& db, std::int64_t matchId, const DuelState& d) {
    Statement q(db, "INSERT OR REPLACE INTO duels (match_id, detail) VALUES (?1, ?2)");
    q.bind(1, matchId).bind(2, duelJson(d).dump());
    q.run();
}

// --- kept replies ----------------------------------------------------------------------

nlohmann::json withoutToken(const nlohmann::json& fields) {
    // The token is left out of the stored request and of the comparison, so a repeat sent under
    // another token still finds its reply.
    nlohmann::json f = fields;
    f.erase("token");
    return f;
}

// The reply a step already gave; RouteError(kOutOfStep) when the step was played with
// another request.
std::optional<nlohmann::json> keptReply(Database& db, std::int64_t matchId, int route,
                                        const nlohmann::json& fields) {
    Statement q(db, "SELECT request, reply FROM duel_replies WHERE match_id = ?1 AND route = ?2");
    q.bind(1, matchId).bind(2, route);
    if (!q.step()) return std::nullopt;
    const auto request = nlohmann::json::parse(q.text(0), nullptr, false);
    // Compares parsed JSON rather than text, so the order of the keys in the request makes no
    // difference.
    if (request != withoutToken(fields)) {
        throw RouteError(code::kOutOfStep, "step played already with another request");
    }
    return nlohmann::json::parse(q.text(1));
}

// Called inside the transaction that saves the step's other changes. If the two were committed
// apart, a step could be marked as played with no reply to give for a repeat.
void keepReply(Database& db, std::int64_t matchId, int route, const nlohmann::json& fields,
               const nlohmann::json& reply) {
    Statement q(db,
                "INSERT OR REPLACE INTO duel_replies (match_id, route, request, reply) "
                "VALUES (?1, ?2, ?3, ?4)");
    q.bind(1, matchId).bind(2, route).bind(3, withoutToken(fields).dump()).bind(4, reply.dump());
    q.run();
}

// --- the opponent ----------------------------------------------------------------------

// Cards the opponent keeps: those making its hand, then the higher ones.
std::vector<int> keepOrder(const std::vector<int>& cards) {
    // If madeCards gives 3 and 16 for the hand 3, 8, 16, 30, 41, the order is 16, 3, 41, 30, 8:
    // the made cards first, then the others, higher index first within each group.
    const std::vector<int> made = hands::madeCards(cards);
    std::vector<int> order = cards;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const bool ma = contains(made, a), mb = contains(made, b);
        if (ma != mb) return ma;
        return a > b;
    });
    return order;
}

// It shows two cards it will keep anyway, the joker last of all.
std::vector<int> choosePick(const std::vector<int>& cards, const std::vector<int>& giveUp) {
    std::vector<int> order = keepOrder(cards);
    // A stable partition moves the joker to the end and leaves the order of the other cards as
    // keepOrder made it.
    std::stable_partition(order.begin(), order.end(), [](int c) { return c != deck::kJoker; });
    std::vector<int> pick;
    for (int c : order) {
        // Cards already marked for exchange are passed over. With three of five given up, the two
        // left are shown, even if one is the joker.
        if (pick.size() < kPick && !contains(giveUp, c)) pick.push_back(c);
    }
    return pick;
}

// The round's cap from what the opponent knows then; its own draws are seeded by the
// server's dice, one draw a cap.
int chooseCap(RouteContext& ctx, const caps::View& view, int pile, int roundCap) {
    std::mt19937_64 rng(ctx.dice());
    const double chance = caps::winChance(view, rng);
    // playerChanged below zero marks the first round: pick passes -1, as nothing has been
    // exchanged yet, while buying passes the number of cards the player changed.
    return caps::cap(chance, pile, roundCap, view.playerChanged < 0, rng);
}

// --- the round check -------------------------------------------------------------------

}  // namespace

namespace duel {

// Replays the reported round and returns why it could not have happened, or an empty text when it
// could. It works from the report and the rules alone and changes nothing. The checks on form come
// first, because the replay relies on them.
std::string refusal(const RoundRules& rules, const RoundReport& report) {
    enum { kPlayer = 0, kEnemy = 1 };
    const auto& a = report.actions;
    const size_t n = a.size();
    // Has to come before the checks below, which read a[n - 1].
    if (n == 0) return "no actions";
    if (n > kMaxActions) return "too many actions";
    if (report.playerUnits < 0 || report.enemyUnits < 0) return "negative units";
    if (report.fold < -1 || report.fold > 1) return "fold mark out of range";
    // The sides take turns, so the place of an action tells who made it: even places belong to
    // whoever opened. If the opponent opens, place 1 is the player's.
    auto sideOf = [&](size_t i) {
        const bool firstMover = i % 2 == 0;
        return (firstMover == rules.playerFirst) ? kPlayer : kEnemy;
    };
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != "raise" && a[i] != "call" && a[i] != "fold") return "unknown action " + a[i];
        if (a[i] == "fold" && i + 1 != n) return "play after a fold";
        // A call in first place passes without raising, since both sides stand at 0, and play goes
        // on. Any later call closes the round and must be the last action.
        if (a[i] == "call" && i >= 1 && i + 1 != n) return "play after the closing call";
    }
    if (report.fold == -1) {
        // Without a fold the round ends on a call that answers something: "call, call" is closed
        // at 0 units each, a lone "call" is not.
        if (a[n - 1] != "call" || n < 2) return "round not closed";
    } else {
        if (a[n - 1] != "fold") return "fold mark without a fold";
        // The fold mark names the side that folded, 0 for the player and 1 for the opponent, and
        // must agree with whose turn the last action was.
        if (sideOf(n - 1) != (report.fold == 0 ? kPlayer : kEnemy)) return "fold by the wrong side";
    }

    const std::int64_t units[2] = {report.playerUnits, report.enemyUnits};
    const std::int64_t caps[2] = {rules.playerCap, rules.enemyCap};
    // Each side's last action that moved its units fixes them; a raise before that is
    // played at its least, which leaves every later move the most room.
    long last[2] = {-1, -1};
    for (size_t i = 0; i < n; ++i) {
        // A fold moves no units, so it does not count as a side's last move. A side that did
        // nothing but fold keeps -1 and must have reported 0 units.
        if (a[i] != "fold") last[sideOf(i)] = static_cast<long>(i);
    }
    // Example: the player opens with raise, raise, raise, call and 5 units on both sides. The
    // player's first raise is played as 1 and the opponent's as 2, the player's last raise goes to
    // the reported 5, and the call brings the opponent to 5. That passes if both caps are at least
    // 5.
    std::int64_t level[2] = {0, 0};
    for (size_t i = 0; i < n; ++i) {
        const int s = sideOf(i), o = 1 - s;
        if (a[i] == "fold") break;
        // At its cap, or facing more than its cap, the opponent has no move but a fold. A cap of 0
        // therefore makes it fold on its first turn.
        if (s == kEnemy && (level[kEnemy] >= caps[kEnemy] || level[kPlayer] > caps[kEnemy])) {
            return "the opponent had to fold";
        }
        if (a[i] == "call") {
            level[s] = level[o];
            continue;
        }
        // A raise has to end above the other side's level by at least one unit.
        const std::int64_t least = level[o] + 1;
        const std::int64_t to = static_cast<long>(i) == last[s] ? units[s] : least;
        if (to < least) return "a raise that does not lead";
        if (to > caps[s]) return s == kPlayer ? "player above the cap" : "opponent above its cap";
        level[s] = to;
    }
    // Catches what the loop takes no notice of: a call copies the other side's level whatever
    // units were reported, and a side that folded at once must have 0.
    if (level[kPlayer] != units[kPlayer] || level[kEnemy] != units[kEnemy]) {
        return "units do not follow from the actions";
    }
    return "";
}

}  // namespace duel

namespace {

// --- loading a step --------------------------------------------------------------------

struct Step {
    // When kept is set, loadStep has returned early: duel is still at its defaults and table is
    // null. A route therefore returns the kept reply before it touches either.
    PlayerState player;
    MatchState match;
    DuelState duel;
    const catalogue::Table* table = nullptr;
    std::optional<nlohmann::json> kept;  // the reply this step gave before
};

// The common entry of the four routes. It checks in turn the player, the match's owner, a kept
// reply, that the match is open, and that the duel stands at the stage the route needs.
Step loadStep(RouteContext& ctx, const nlohmann::json& fields, int route, const char* want) {
    Database& db = ctx.store.db();
    ensureSchema(db);
    Step s;
    s.player = ctx.authenticate(fields);
    const std::int64_t gameId = integerField(fields, "game_id");
    MatchStore matches(db);
    auto m = matches.byId(gameId);
    // Another player's match gets the same answer as one that does not exist.
    if (!m || m->playerId != s.player.id) {
        throw RouteError(code::kNoSuchMatch, "no match " + std::to_string(gameId));
    }
    s.match = *m;
    // Looked up before the state and the stage, because a step that was played has already moved
    // both on. Checked later, a repeat of the final bet would fail with "match is over" instead of
    // getting its reply.
    s.kept = keptReply(db, s.match.id, route, fields);
    if (s.kept) return s;
    if (s.match.state != match_state::kOpen) throw RouteError(code::kMatchOver, "match is over");
    s.duel = loadDuel(db, s.match.id);
    // This keeps the routes in order: a step can run only from the stage the one before it saved.
    if (s.duel.stage != want) {
        throw RouteError(code::kOutOfStep, "at " + s.duel.stage + ", not " + want);
    }
    s.table = catalogue::table(s.match.tableId);
    if (!s.table) throw RouteError(code::kServerError, "match of an unknown table");
    return s;
}

std::vector<int> cardList(const nlohmann::json& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_array()) {
        throw RouteError(code::kBadRequest, std::string("no list ") + key);
    }
    std::vector<int> cards;
    for (const auto& c : *it) {
        if (!c.is_number_integer() && !c.is_number_unsigned()) {
            throw RouteError(code::kBadRequest, std::string(key) + " holds a non-integer");
        }
        const auto v = c.get<std::int64_t>();
        // An index outside the deck becomes -1, which is in no hand, so the caller's membership
        // check turns it down with its own error code. The range is tested before the cast to int,
        // so a huge number cannot wrap round to a valid card.
        cards.push_back(v >= 0 && v < deck::kCards ? static_cast<int>(v) : -1);
    }
    return cards;
}

duel::RoundReport readReport(const nlohmann::json& fields) {
    duel::RoundReport r;
    auto it = fields.find("actions");
    if (it == fields.end() || !it->is_array()) throw RouteError(code::kBadRequest, "no actions");
    for (const auto& a : *it) {
        if (!a.is_string()) throw RouteError(code::kBadRequest, "an action not a text");
        r.actions.push_back(a.get<std::string>());
    }
    r.playerUnits = integerField(fields, "player_mutiple");
    r.enemyUnits = integerField(fields, "enemy_mutiple");
    const std::int64_t fold = integerField(fields, "fold");
    // An out-of-range mark becomes -2 rather than being cut down to an int, and duel::refusal then
    // rejects it.
    r.fold = fold >= -1 && fold <= 1 ? static_cast<int>(fold) : -2;
    return r;
}

// The round's bets, checked against the rules and the player's coins, taken from the coins.
void takeRound(RouteContext& ctx, Step& s, const duel::RoundRules& rules,
               const duel::RoundReport& report) {
    // The rules come before the cost: once the report has passed, its units are bounded by the
    // round's caps, and the product below works on a bounded number.
    if (const std::string why = duel::refusal(rules, report); !why.empty()) {
        throw RouteError(code::kImpossibleReport, why);
    }
    const std::int64_t cost = report.playerUnits * s.match.bet;
    if (cost > s.player.coin) throw RouteError(code::kCoinsShort, "bets above the coins");
    // Posts this round's bet, not the opening one. Saving the player is left to the caller,
    // through settle or directly.
    Ledger(ctx.store.db()).post(s.player, s.match.id, reason::kBet, balance::kCoin, -cost, ctx.now);
}

// --- settlement ------------------------------------------------------------------------

enum class Outcome { Win, Lose, Draw };

struct Settlement {
    // The net result shown to the player: the opponent's stake less commission on a win, minus the
    // whole own stake on a loss, 0 on a draw.
    std::int64_t winlose = 0;
    // Sums over all the levels gained in this one settlement, as a match can bring more than one.
    std::int64_t rewardCoin = 0;
    int rewardDiamond = 0;
};

// Needs the units of both rounds in the duel record beforehand, since both stakes are worked out
// from them. It pays the outcome, adds experience and level rewards, then saves player, match and
// duel. The bet routes call it inside their transaction.
Settlement settle(RouteContext& ctx, PlayerState& p, MatchState& m, DuelState& d,
                  const catalogue::Table& table, Outcome outcome) {
    Ledger ledger(ctx.store.db());
    // The 1 is the opening bet. With a bet of 100 and 2 and 3 units in the rounds, the stake is
    // 100 * 6 = 600.
    const std::int64_t own = m.bet * (1 + d.player1 + d.player2);
    const std::int64_t theirs = m.bet * (1 + d.enemy1 + d.enemy2);
    Settlement out;
    switch (outcome) {
        case Outcome::Win: {
            const double share = catalogue::skillLevel(6, p.skills[6]).value;
            // The small addition keeps a whole result from being floored one too low: 100 * 0.29
            // comes out just under 29 in floating point and would give 28.
            const auto commission = static_cast<std::int64_t>(std::floor(theirs * share + 1e-9));
            out.winlose = theirs - commission;
            // The player's bets left the coins when they were made, so a win pays back the own
            // stake as well as the gain. With 600 a side and a commission of 30, 1170 is posted
            // and winlose is 570.
            ledger.post(p, m.id, reason::kPayout, balance::kCoin, own + out.winlose, ctx.now);
            ++p.win;
            break;
        }
        case Outcome::Lose: {
            // The skill's value counts thousandths of the stake: a value of 15 on a lost 600 gives
            // back 9.
            const double tenthsOfPercent = catalogue::skillLevel(5, p.skills[5]).value;
            const auto back =
                static_cast<std::int64_t>(std::floor(own * tenthsOfPercent / 1000.0 + 1e-9));
            out.winlose = -own;
            // The refund goes to the coin-back pool, not to the coins, so winlose still shows the
            // full loss.
            ledger.post(p, m.id, reason::kCoinBack, balance::kCoinBackPool, back, ctx.now);
            ++p.lose;
            break;
        }
        // The own stake comes back, and neither the wins nor the losses go up.
        case Outcome::Draw:
            ledger.post(p, m.id, reason::kPayout, balance::kCoin, own, ctx.now);
            break;
    }

    const double multiplier = catalogue::skillLevel(4, p.skills[4]).value;
    // A draw earns the same experience as a loss.
    const int base = outcome == Outcome::Win ? table.expWin : table.expLose;
    p.exp += std::llround(base * multiplier);
    // What is left over counts towards the next level, so one match can raise several. If the
    // levels needed 100 and then 200, 350 points would give two levels and leave 50.
    while (p.level < catalogue::kMaxLevel && p.exp >= catalogue::nextExp(p.level)) {
        p.exp -= catalogue::nextExp(p.level);
        ++p.level;
        // Read after the level went up, so the reward is that of the level just reached.
        const auto reward = catalogue::levelReward(p.level);
        out.rewardCoin += reward.coin;
        out.rewardDiamond += reward.diamond;
        ledger.post(p, m.id, reason::kLevelReward, balance::kCoin, reward.coin, ctx.now);
        ledger.post(p, m.id, reason::kLevelReward, balance::kDiamond, reward.diamond, ctx.now);
    }
    // At the top level experience no longer turns into levels, so it is held at that level's
    // threshold instead of growing without end.
    if (p.level >= catalogue::kMaxLevel) p.exp = std::min(p.exp, catalogue::nextExp(p.level));

    d.stage = stage::kSettled;
    m.state = kSettledState;
    ctx.store.savePlayer(p);
    MatchStore(ctx.store.db()).save(m);
    saveDuel(ctx.store.db(), m.id, d);
    return out;
}

// The keys both settling replies share.
nlohmann::json settledReply(int result, const Step& s, const Settlement& t) {
    // Reads the balances, level and record from the player, so it has to be called after settle
    // has changed them.
    return {{"result", result},
            {"game_id", s.match.id},
            {"winlose", t.winlose},
            {"player_coin", s.player.coin},
            {"player_diamond", s.player.diamond},
            {"level", s.player.level},
            {"exp", s.player.exp},
            {"next_exp", catalogue::nextExp(s.player.level)},
            {"reward_coin", t.rewardCoin},
            {"reward_diamond", t.rewardDiamond},
            {"jp_bonus", 0},
            {"coin_back_pool", s.player.coinBackPool},
            {"player_cards", s.match.playerCards},
            {"player_record", recordJson(s.player.win, s.player.lose)}};
}

// No fix, a missing key or a value that is not an integer all give nothing, and the caller then
// makes its own choice.
std::optional<int> fixedInt(const nlohmann::json& fix, const char* key) {
    if (!fix.is_object() || !fix.contains(key) || !fix[key].is_number_integer()) {
        return std::nullopt;
    }
    return fix[key].get<int>();
}

// An empty array is returned as an empty list, not as nothing: a fix saying that the opponent
// exchanges no cards differs from no fix at all.
std::optional<std::vector<int>> fixedCards(const nlohmann::json& fix, const char* key) {
    if (!fix.is_object() || !fix.contains(key) || !fix[key].is_array()) return std::nullopt;
    return fix[key].get<std::vector<int>>();
}

// --- the routes ------------------------------------------------------------------------

nlohmann::json pick(RouteContext& ctx, const nlohmann::json& fields) {
    Step s = loadStep(ctx, fields, GAME_PICK, stage::kDealt);
    if (s.kept) return *s.kept;
    const std::vector<int> cards = cardList(fields, "player_pick");
    // An empty or short list, a repeated card and the -1 that cardList gives for a bad index all
    // fail here.
    if (cards.size() != kPick || !distinct(cards) ||
        !std::all_of(cards.begin(), cards.end(),
                     [&](int c) { return contains(s.match.playerCards, c); })) {
        throw RouteError(code::kBadPick, "pick not two cards of the hand");
    }
    DuelState& d = s.duel;
    d.playerPick = cards;
    const std::vector<int>& enemy = s.match.enemyCards;
    // Read before the pick is chosen, because a card fixed for exchange must not be shown.
    const auto fixedGiveUp = fixedCards(d.fix, "enemy_exchange");
    const auto fixedPick = fixedCards(d.fix, "enemy_pick");
    d.enemyPick =
        fixedPick ? *fixedPick : choosePick(enemy, fixedGiveUp.value_or(std::vector<int>{}));
    // Without a fixed exchange the dependence runs the other way: the pick comes first and the
    // cards to give up are chosen with it known.
    d.enemyGiveUp = fixedGiveUp ? *fixedGiveUp : caps::giveUp(enemy, d.enemyPick);
    // The argument of value_or is worked out in any case, so the dice move on by one draw here
    // even when the turn is fixed.
    d.whosTurn1 = fixedInt(d.fix, "whos_turn1").value_or(static_cast<int>(ctx.dice() % 2));
    if (const auto fixedCap = fixedInt(d.fix, "enemy_max_multiple1")) {
        d.enemyCap1 = *fixedCap;
    } else {
        // The view holds the opponent's own hand and planned exchange and the two cards the player
        // shows, not the rest of the player's hand. The pile is 1, the opening bet alone.
        d.enemyCap1 = chooseCap(ctx, {enemy, d.enemyGiveUp, cards, -1, {}}, 1, s.table->maxRatio1);
    }
    d.stage = stage::kPicked;

    const nlohmann::json reply = {{"result", code::kOk},
                                  {"game_id", s.match.id},
                                  {"whos_turn", d.whosTurn1},
                                  {"enemy_max_multiple", d.enemyCap1},
                                  {"enemy_pick", d.enemyPick}};
    // The new stage and the reply are committed together, so a repeat finds either both or
    // neither.
    Transaction t(ctx.store.db());
    saveDuel(ctx.store.db(), s.match.id, d);
    keepReply(ctx.store.db(), s.match.id, GAME_PICK, fields, reply);
    t.commit();
    return reply;
}

nlohmann::json firstBet(RouteContext& ctx, const nlohmann::json& fields) {
    Step s = loadStep(ctx, fields, GAME_FIRST_BET, stage::kPicked);
    if (s.kept) return *s.kept;
    const duel::RoundReport report = readReport(fields);
    const duel::RoundRules rules{s.duel.whosTurn1 == 0, s.table->maxRatio1, s.duel.enemyCap1};

    // Opened before takeRound, which already posts to the ledger, so the bet, the new state and
    // the reply are committed as one.
    Transaction t(ctx.store.db());
    takeRound(ctx, s, rules, report);
    // Set before settle runs, which takes both stakes from the duel record.
    s.duel.player1 = report.playerUnits;
    s.duel.enemy1 = report.enemyUnits;
    nlohmann::json reply;
    if (report.fold >= 0) {
        // The side that folds loses, whatever the hands are. The cards are still those dealt, and
        // this reply does not show the opponent's.
        const Settlement done = settle(ctx, s.player, s.match, s.duel, *s.table,
                                       report.fold == 0 ? Outcome::Lose : Outcome::Win);
        reply = settledReply(kFoldEnded, s, done);
        reply["player_reward"] = hands::name(hands::evaluate(s.match.playerCards));
    } else {
        s.duel.stage = stage::kFirstBet;
        // settle saves the player on the other branch. Here nothing else does, and the bet taken
        // from the coins would be lost without this line.
        ctx.store.savePlayer(s.player);
        saveDuel(ctx.store.db(), s.match.id, s.duel);
        reply = {{"result", code::kOk},
                 {"game_id", s.match.id},
                 {"player_coin", s.player.coin},
                 {"enemy_buying_amount", s.duel.enemyGiveUp.size()},
                 {"player_record", recordJson(s.player.win, s.player.lose)}};
    }
    keepReply(ctx.store.db(), s.match.id, GAME_FIRST_BET, fields, reply);
    t.commit();
    return reply;
}

// Replaces `giveUp` in `hand` by the fixed cards, then by cards from the top of the deck;
// returns the new cards.
std::vector<int> exchange(std::vector<int>& hand, std::vector<int>& deck,
                          std::vector<int> fixedFirst, const std::vector<int>& giveUp) {
    // The fixed cards come in by value and are used up as a copy, while hand and deck are changed
    // in place.
    std::vector<int> drawn;
    for (int c : giveUp) {
        // Example: hand 3, 8, 16, 30, 41 gives up 8 and 30, with 20 fixed and 12, 7 on the deck.
        // 20 replaces 8, then 12 replaces 30; the hand becomes 3, 12, 16, 20, 41, the new cards
        // are 20, 12, and 7 stays on the deck.
        std::vector<int>& from = fixedFirst.empty() ? deck : fixedFirst;
        if (from.empty()) throw RouteError(code::kServerError, "deck ran out");
        const int next = from.front();
        from.erase(from.begin());
        std::replace(hand.begin(), hand.end(), c, next);
        drawn.push_back(next);
    }
    // The hand is sorted again, while the returned cards keep the order of the cards they replace.
    std::sort(hand.begin(), hand.end());
    return drawn;
}

nlohmann::json buying(RouteContext& ctx, const nlohmann::json& fields) {
    Step s = loadStep(ctx, fields, GAME_BUYING, stage::kFirstBet);
    if (s.kept) return *s.kept;
    const std::vector<int> giveUp = cardList(fields, "player_buying");
    // An empty list is allowed and means that the player keeps the whole hand. The two cards shown
    // in pick cannot be exchanged.
    if (giveUp.size() > kMaxExchange || !distinct(giveUp) ||
        !std::all_of(giveUp.begin(), giveUp.end(), [&](int c) {
            return contains(s.match.playerCards, c) && !contains(s.duel.playerPick, c);
        })) {
        throw RouteError(code::kBadExchange, "cards not among the three unshown");
    }
    DuelState& d = s.duel;
    // Both sides draw from the one deck, the player first. Swapping the two calls would give each
    // side other cards.
    const std::vector<int> drawn =
        exchange(s.match.playerCards, s.match.deck,
                 fixedCards(d.fix, "player_replacements").value_or(std::vector<int>{}), giveUp);
    exchange(s.match.enemyCards, s.match.deck,
             fixedCards(d.fix, "enemy_replacements").value_or(std::vector<int>{}), d.enemyGiveUp);
    // Unless the turn is fixed, the side that did not open the first round opens the second.
    d.whosTurn2 = fixedInt(d.fix, "whos_turn2").value_or(d.whosTurn1 == 0 ? 1 : 0);
    if (const auto fixedCap = fixedInt(d.fix, "enemy_max_multiple2")) {
        d.enemyCap2 = *fixedCap;
    } else {
        // It has seen the cards it gave up, and how many the player changed.
        const caps::View view{
            s.match.enemyCards, {}, d.playerPick, static_cast<int>(giveUp.size()), d.enemyGiveUp};
        // The pile is one side's units so far: the opening bet plus the first round, so 5 after a
        // round of 4. The player's units serve for both sides, because a round that reached this
        // step closed on a call, which makes them equal.
        d.enemyCap2 = chooseCap(ctx, view, static_cast<int>(1 + d.player1), s.table->maxRatio2);
    }
    d.stage = stage::kBought;

    const nlohmann::json reply = {
        {"result", code::kOk},
        {"game_id", s.match.id},
        {"whos_turn", d.whosTurn2},
        {"player_reward", hands::name(hands::evaluate(s.match.playerCards))},
        {"enemy_max_multiple", d.enemyCap2},
        {"player_replace_cards", drawn},
        {"player_cards", s.match.playerCards}};
    Transaction t(ctx.store.db());
    // The exchange changed both hands and the deck, which are part of the match, so here the match
    // is saved along with the duel.
    MatchStore(ctx.store.db()).save(s.match);
    saveDuel(ctx.store.db(), s.match.id, d);
    keepReply(ctx.store.db(), s.match.id, GAME_BUYING, fields, reply);
    t.commit();
    return reply;
}

nlohmann::json secondBet(RouteContext& ctx, const nlohmann::json& fields) {
    Step s = loadStep(ctx, fields, GAME_SECOND_BET, stage::kBought);
    if (s.kept) return *s.kept;
    const duel::RoundReport report = readReport(fields);
    const duel::RoundRules rules{s.duel.whosTurn2 != 1, s.table->maxRatio2, s.duel.enemyCap2};

    Transaction t(ctx.store.db());
    takeRound(ctx, s, rules, report);
    s.duel.player2 = report.playerUnits;
    s.duel.enemy2 = report.enemyUnits;
    // The hands are evaluated as they stand after the exchange, as buying saved them.
    const hands::Hand mine = hands::evaluate(s.match.playerCards);
    const hands::Hand theirs = hands::evaluate(s.match.enemyCards);
    Outcome outcome = Outcome::Draw;
    // A fold decides before the hands are looked at. They are compared when nobody folded, and
    // equal hands leave the draw set above.
    if (report.fold == 0) {
        outcome = Outcome::Lose;
    } else if (report.fold == 1) {
        outcome = Outcome::Win;
    } else if (const int c = hands::compare(mine, theirs); c != 0) {
        outcome = c > 0 ? Outcome::Win : Outcome::Lose;
    }
    const Settlement done = settle(ctx, s.player, s.match, s.duel, *s.table, outcome);
    nlohmann::json reply = settledReply(code::kOk, s, done);
    reply["player_reward"] = hands::name(mine);
    reply["enemy_reward"] = hands::name(theirs);
    // The opponent's full hand is revealed here, at the end of the match, also when one side
    // folded in this round.
    reply["enemy_cards"] = s.match.enemyCards;
    keepReply(ctx.store.db(), s.match.id, GAME_SECOND_BET, fields, reply);
    t.commit();
    return reply;
}

}  // namespace

// Returns the first thing wrong with a fix, or an empty text when it can be dealt.
std::string dealFixProblem(const DealFix& f) {
    auto inRange = [](const std::vector<int>& l) {
        return std::all_of(l.begin(), l.end(), [](int c) { return c >= 0 && c < deck::kCards; });
    };
    // An empty hand is valid and means that it is drawn at random.
    if (!f.playerCards.empty() && f.playerCards.size() != deck::kHand) return "player: not 5 cards";
    if (!f.enemyCards.empty() && f.enemyCards.size() != deck::kHand) return "opponent: not 5 cards";
    // The hands and replacements are checked as one list, so a card cannot be fixed in two places,
    // such as in the player's hand and among the opponent's replacements.
    std::vector<int> all = f.playerCards;
    all.insert(all.end(), f.enemyCards.begin(), f.enemyCards.end());
    all.insert(all.end(), f.playerReplacements.begin(), f.playerReplacements.end());
    all.insert(all.end(), f.enemyReplacements.begin(), f.enemyReplacements.end());
    if (!inRange(all)) return "a card index out of range";
    if (!distinct(all)) return "a card given twice";
    // These choices name cards of the opponent's hand, so they mean nothing if that hand is drawn
    // at random.
    if (f.enemyPick || f.enemyExchange) {
        if (f.enemyCards.empty()) return "opponent's choices need its cards";
    }
    if (f.enemyPick) {
        const auto& p = *f.enemyPick;
        if (p.size() != kPick || !distinct(p) ||
            !std::all_of(p.begin(), p.end(), [&](int c) { return contains(f.enemyCards, c); })) {
            return "opponent's pick not two of its cards";
        }
    }
    if (f.enemyExchange) {
        const auto& x = *f.enemyExchange;
        if (x.size() > kMaxExchange || !distinct(x) || !std::all_of(x.begin(), x.end(), [&](int c) {
                // The same rule the player has in buying: a shown card cannot be exchanged. If no
                // pick is fixed, any of the opponent's cards may be, and choosePick then avoids
                // them.
                return contains(f.enemyCards, c) && !(f.enemyPick && contains(*f.enemyPick, c));
            })) {
            return "opponent's exchange not among its unshown cards";
        }
    }
    // 0 is accepted: it makes the opponent fold on its first turn of that round.
    if ((f.enemyMaxMultiple1 && *f.enemyMaxMultiple1 < 0) ||
        (f.enemyMaxMultiple2 && *f.enemyMaxMultiple2 < 0)) {
        return "a negative cap";
    }
    return "";
}

// Adds to the end of the queue. The fix waits there until a later dealMatch takes it.
void queueDealFix(Database& db, const DealFix& fix) {
    ensureSchema(db);
    Statement q(db, "INSERT INTO deal_fixes (fix) VALUES (?1)");
    q.bind(1, fixJson(fix).dump());
    q.run();
}

// Fills the match's hands and deck in memory and returns the fix it used, or null, in the form
// that startDuel stores with the duel. Saving the match is left to the caller.
nlohmann::json dealMatch(Database& db, std::mt19937_64& dice, MatchState& m) {
    ensureSchema(db);
    const std::optional<DealFix> fix = takeDealFix(db);
    std::vector<int> rest;
    for (int c = 0; c < deck::kCards; ++c) {
        // Every card the fix names stays out of the shuffle, the replacements too; otherwise one
        // could be dealt now and handed out again in buying.
        if (!fix ||
            (!contains(fix->playerCards, c) && !contains(fix->enemyCards, c) &&
             !contains(fix->playerReplacements, c) && !contains(fix->enemyReplacements, c))) {
            rest.push_back(c);
        }
    }
    std::shuffle(rest.begin(), rest.end(), dice);
    // Takes cards off the front of the shuffled rest, so what remains after both hands is the
    // match's deck.
    auto draw = [&](size_t n) {
        std::vector<int> cards(rest.begin(), rest.begin() + static_cast<long>(n));
        rest.erase(rest.begin(), rest.begin() + static_cast<long>(n));
        return cards;
    };
    m.playerCards = fix && !fix->playerCards.empty() ? fix->playerCards : draw(deck::kHand);
    m.enemyCards = fix && !fix->enemyCards.empty() ? fix->enemyCards : draw(deck::kHand);
    m.deck = rest;
    return fix ? fixJson(*fix) : nlohmann::json();
}

// Writes a record at the dealt stage, replacing one already there. The match needs its id by now,
// as the record is stored under it.
void startDuel(Database& db, const MatchState& match, const nlohmann::json& fixedChoices) {
    ensureSchema(db);
    DuelState d;
    d.fix = fixedChoices;
    saveDuel(db, match.id, d);
}

// True until pick has been played, and also for a match that has no duel record.
bool untouched(Database& db, std::int64_t matchId) {
    ensureSchema(db);
    return loadDuel(db, matchId).stage == stage::kDealt;
}

// Closes the player's open matches as losses and adds their results to the player's fields.
void settleUnfinished(RouteContext& ctx, PlayerState& player) {
    Database& db = ctx.store.db();
    MatchStore matches(db);
    ensureSchema(db);
    // The ids are collected first and the query is finished before any match is settled, because
    // settling changes the state the query selects on.
    std::vector<std::int64_t> open;
    {
        Statement q(db, "SELECT id FROM matches WHERE player_id = ?1 AND state = ?2 ORDER BY id");
        q.bind(1, player.id).bind(2, match_state::kOpen);
        while (q.step()) open.push_back(q.integer(0));
    }
    for (const std::int64_t id : open) {
        auto m = matches.byId(id);
        const catalogue::Table* table = m ? catalogue::table(m->tableId) : nullptr;
        // A match whose table is not in the catalogue cannot be settled and stays open.
        if (!m || !table) continue;
        DuelState d = loadDuel(db, id);
        // Only the bets already taken are lost: a second round never reported took nothing.
        d.player2 = d.enemy2 = 0;
        // No coins are taken here, as the bets were posted when they were made. The loss still
        // brings experience, a share for the coin-back pool and perhaps level rewards.
        const Settlement done = settle(ctx, player, *m, d, *table, Outcome::Lose);
        // settle has just saved the match as settled, so the abandoned state has to be set and
        // saved after it.
        m->state = match_state::kAbandoned;
        matches.save(*m);
        // The amounts add up over the matches, while the id is that of the last one: losses of 300
        // and 500 give -800 with the second match's id.
        player.uncompleteGameId = static_cast<int>(id);
        player.uncompleteWinlose += done.winlose;
        player.rewardCoin += done.rewardCoin;
        player.rewardDiamond += done.rewardDiamond;
        // settle saved the player before these fields were changed, so a second save is needed.
        ctx.store.savePlayer(player);
    }
}

// Each handler passes its own route number to loadStep and keepReply as well. The number
// registered here and those two must agree, or a repeat would not find its reply.
void addDuelRoutes(RouteHandlers& routes) {
    routes[GAME_PICK] = pick;
    routes[GAME_FIRST_BET] = firstBet;
    routes[GAME_BUYING] = buying;
    routes[GAME_SECOND_BET] = secondBet;
}

}  // namespace gs
