// What the server does with requests past what any client sends: bodies nested deep,
// integers past 64 bits, and the log it keeps of them.
#include <gtest/gtest.h>

#include <limits>

#include "ServerCall.h"
#include "gameserver/Database.h"
#include "gameserver/Ledger.h"
#include "gameserver/PrizeRoutes.h"

using gstest::call;
using nlohmann::json;

namespace {

constexpr const char* kUuid = "0123456789ABCDEF";

// {"token":"t","x":[[...]]}: an object holding arrays, `depth` containers in all.
std::string nested(int depth) {
    // The outer object counts as one container, which leaves depth - 1 arrays: nested(3) ends in
    // "x":[[]]. The depth must be at least 1, or the count turns into a huge unsigned size.
    return "{\"token\":\"t\",\"x\":" + std::string(static_cast<std::size_t>(depth - 1), '[') +
           std::string(static_cast<std::size_t>(depth - 1), ']') + "}";
}

// Seals text as it stands, without building a JSON value from it first. The request is made with
// an empty object for its method, address and headers, and then gets the real body.
plat::HttpRequest sealedText(const std::string& route, const std::string& text) {
    plat::HttpRequest r = gstest::request(route, json::object());
    r.body = plat::base64Encode(plat::desEcbEncrypt(gstest::kKey, text));
    return r;
}

// The bound is inclusive: kMaxRequestDepth containers still reach the route, one more gives HTTP
// 400. The last case lies far beyond it and has to end in the same plain answer.
TEST(RequestDepth, ABodyDeeperThanTheBoundIsRefusedBeforeTheRoute) {
    gs::GameServer server;
    server.keepRequestLog();
    const struct {
        int depth;
        int status;
    } cases[] = {
        {gs::kMaxRequestDepth, 200},
        {gs::kMaxRequestDepth + 1, 400},
        {100'000, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        const auto answer = server.handle(sealedText("/game/table", nested(c.depth)));
        EXPECT_EQ(answer.status, c.status);
        // Opened, the route answers for itself: the token is no one's.
        if (c.status == 200) {
            EXPECT_EQ(gstest::openReply(answer)["result"], -1);
        }
        ASSERT_FALSE(server.requests().empty());
        // A refused body still leaves an entry in the log, but with null fields, since nothing was
        // read from it.
        EXPECT_EQ(server.requests().back().fields.is_null(), c.status != 200);
    }
}

// Sends the same two requests before and after keepRequestLog(). The first pair must leave no
// trace, and switching the log on does not bring it back.
TEST(RequestLog, AServerKeepsNoRequestsUntilATestAsks) {
    gs::GameServer server;
    const std::string token = gstest::signUpAndIn(server, kUuid, "Quiet");
    call(server, "/game/table", {{"token", token}});
    // Built by hand because gstest::request makes sealed POSTs, while this one is a plain GET with
    // its token in the address.
    plat::HttpRequest graph;
    graph.method = "GET";
    graph.url = "http://127.0.0.1:8787/graph/me?access_token=" + server.graphToken("100001");
    server.handle(graph);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(server.graphRequests().empty());

    server.keepRequestLog();
    call(server, "/game/table", {{"token", token}});
    server.handle(graph);
    // Just the table call: Graph requests go to a log of their own.
    EXPECT_EQ(server.requests().size(), 1u);
    // The Graph's addresses are kept without the token they carried.
    EXPECT_EQ(server.graphRequests(),
              std::vector<std::string>{"http://127.0.0.1:8787/graph/me?access_token="});
}

TEST(RequestLog, KeepsOnlyTheNewestWithinItsBounds) {
    gs::GameServer server;
    server.keepRequestLog();
    const std::size_t extra = 5;
    // With N entries allowed, the numbers 0 to N + 4 are sent. The five oldest, 0 to 4, drop out,
    // so the log runs from 5 to N + 4.
    for (std::size_t i = 0; i < gs::GameServer::kLogEntries + extra; ++i) {
        call(server, "/version/", {{"os", "ANDROID"}, {"n", i}});
    }
    auto log = server.requests();
    ASSERT_EQ(log.size(), gs::GameServer::kLogEntries);
    EXPECT_EQ(log.front().fields["n"], extra);
    EXPECT_EQ(log.back().fields["n"], gs::GameServer::kLogEntries + extra - 1);

    // Large bodies push the oldest out; one past the whole bound is logged without it.
    const std::string pad(gs::GameServer::kLogBodyBytes / 3, 'x');
    // Each body is a third of the byte bound plus its JSON wrapping, so three together do not fit.
    // Of the four sent, the last two stay.
    for (int i = 0; i < 4; ++i) call(server, "/version/", {{"pad", pad}, {"n", i}});
    log = server.requests();
    std::size_t kept = 0;
    for (const auto& r : log) {
        if (r.fields.contains("pad")) ++kept;
    }
    EXPECT_EQ(kept, 2u);
    EXPECT_EQ(log.back().fields["n"], 3);
    // The padding alone fills the bound, and the wrapping takes the body past it.
    call(server, "/version/", {{"pad", std::string(gs::GameServer::kLogBodyBytes, 'y')}});
    log = server.requests();
    EXPECT_EQ(log.back().route, gs::VERSION);
    EXPECT_TRUE(log.back().fields.is_null());
    // The entry before it is still there: a body too large to keep is left out rather than pushing
    // the others away.
    EXPECT_EQ(log[log.size() - 2].fields["n"], 3);
}

// Integer fields of 2^63 and above: refused as not whole numbers of the request's range,
// never read as a negative number.
TEST(FieldReads, IntegersPast64BitsAreBadRequestsThatChangeNothing) {
    // Every case starts from a request with sound values and spoils one integer, so the refusal
    // can be put down to that field. The setup therefore needs a real account, some diamonds and
    // an open match.
    gs::GameServer server;
    const std::string token = gstest::signUpAndIn(server, kUuid, "Big");
    // Enough for the exchange case, which would otherwise ask for a diamond the account might not
    // have.
    server.updatePlayer(kUuid, [](gs::PlayerState& p) { p.diamond = 50; });
    // Falls back to 0 when the reply has no game_id; the assertion below then stops the test
    // before the match is used.
    const std::int64_t gameId =
        call(server, "/game/open_bet",
             {{"token", token}, {"table_id", 1}, {"assign", ""}, {"exclude", ""}})
            .value("game_id", std::int64_t{0});
    ASSERT_NE(gameId, 0);
    // The pick has to name cards that were dealt, so they are taken from the server's own record
    // of the match.
    const std::vector<int> cards = server.openMatch(kUuid)->playerCards;
    ASSERT_EQ(call(server, "/game/pick",
                   {{"token", token},
                    {"game_id", gameId},
                    {"player_pick", {cards.at(0), cards.at(1)}}})["result"],
              1);
    // Shared by the four first_bet cases, each of which replaces a different key of a copy.
    const json round = {{"token", token},      {"game_id", gameId},  {"actions", json::array()},
                        {"player_mutiple", 0}, {"enemy_mutiple", 0}, {"fold", -1}};
    // The route, its fields with sound values, and the key to overwrite.
    const struct {
        const char* route;
        json fields;
        const char* key;
    } cases[] = {
        {"/game/open_bet",
         {{"token", token}, {"table_id", 1}, {"assign", ""}, {"exclude", ""}},
         "table_id"},
        {"/users/skill_raise", {{"token", token}, {"skill", 0}}, "skill"},
        {"/users/exchange", {{"token", token}, {"exchange_diamond", 1}}, "exchange_diamond"},
        {"/users/prize", {{"token", token}, {"prize_id", 1}}, "prize_id"},
        {"/double/bet",
         {{"token", token}, {"game_id", gameId}, {"bet_option", 1}, {"bet_amount", 100}},
         "game_id"},
        {"/double/bet",
         {{"token", token}, {"game_id", gameId}, {"bet_option", 1}, {"bet_amount", 100}},
         "bet_amount"},
        {"/game/first_bet", round, "game_id"},
        {"/game/first_bet", round, "player_mutiple"},
        {"/game/first_bet", round, "enemy_mutiple"},
        {"/game/first_bet", round, "fold"},
    };
    const gs::PlayerState before = *server.player(kUuid);
    const std::size_t entries = server.ledger(kUuid).size();
    // 2^63 and 2^64 - 1, which both fit an unsigned 64-bit integer. Wrapped to signed they would
    // be the smallest integer and -1, and -1 is an ordinary value for "fold", so a wrapped read
    // could pass unnoticed there.
    for (const char* big : {"9223372036854775808", "18446744073709551615"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.route) + " " + c.key + " " + big);
            json fields = c.fields;
            // Parsed from text so that the value takes the path of a number in a request: the JSON
            // library holds it as unsigned, without loss.
            fields[c.key] = json::parse(big);
            EXPECT_EQ(call(server, c.route, fields)["result"], gs::code::kBadRequest);
        }
    }
    const gs::PlayerState after = *server.player(kUuid);
    EXPECT_EQ(after.coin, before.coin);
    EXPECT_EQ(after.diamond, before.diamond);
    EXPECT_EQ(after.skills, before.skills);
    EXPECT_EQ(server.ledger(kUuid).size(), entries);
    // The match survived all the refused bets and is still the player's open one.
    EXPECT_EQ(server.openMatch(kUuid)->id, gameId);
}

// A change past a balance's range is refused by the ledger itself.
TEST(LedgerBounds, AChangeThatWouldOverflowABalanceIsRefusedAndWritesNothing) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // The ends of the range are themselves allowed: kMax - 1 + 1 gives kMax and is booked, while +
    // 2 is refused. Likewise 0 + kMin is booked and -1 + kMin is not. The sum has to be judged
    // before it is made, as signed overflow is undefined in C++.
    const struct {
        const char* balance;
        std::int64_t start, amount;
        bool refused;
    } cases[] = {
        {gs::balance::kCoin, kMax - 1, 1, false},
        {gs::balance::kCoin, kMax - 1, 2, true},
        {gs::balance::kCoin, kMax, kMax, true},
        {gs::balance::kDiamond, kMax, 1, true},
        {gs::balance::kCoinBackPool, kMax - 5, 100, true},
        {gs::balance::kCoin, kMin + 1, -1, false},
        {gs::balance::kCoin, kMin + 1, -2, true},
        {gs::balance::kDiamond, 0, kMin, false},
        {gs::balance::kDiamond, -1, kMin, true},
    };
    gs::Store store(":memory:");
    gs::PlayerState player = store.createPlayer(kUuid, "Rich", "ANDROID", 0);
    gs::Ledger ledger(store.db());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.balance) + " " + std::to_string(c.start) + " + " +
                     std::to_string(c.amount));
        // Sets all three balances, so whichever one the case names begins at c.start, and a
        // refused change to any of them would show.
        player.coin = player.diamond = player.coinBackPool = c.start;
        // Counted anew for each case, because the accepted ones before it have added rows.
        const std::size_t rows = ledger.of(player.id).size();
        if (c.refused) {
            EXPECT_THROW(ledger.post(player, std::nullopt, "test", c.balance, c.amount, 0),
                         gs::BalanceOverflow);
            // A refusal must leave both sides alone: no row in the ledger, and no changed balance
            // in the caller's PlayerState.
            EXPECT_EQ(ledger.of(player.id).size(), rows);
            EXPECT_EQ(player.coin, c.start);
            EXPECT_EQ(player.diamond, c.start);
            EXPECT_EQ(player.coinBackPool, c.start);
        } else {
            ledger.post(player, std::nullopt, "test", c.balance, c.amount, 0);
            ASSERT_EQ(ledger.of(player.id).size(), rows + 1);
            // This sum cannot overflow, since only the accepted cases get here.
            EXPECT_EQ(ledger.of(player.id).back().after, c.start + c.amount);
        }
    }
}

TEST(LedgerBounds, APrizeThatWouldOverflowTheCoinsIsRefusedAndCanBeDrawnLater) {
    gs::GameServer server;
    const std::string token = gstest::signUpAndIn(server, kUuid, "Rich");
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    // Leaves room for 10 more coins, fewer than the code below is worth.
    server.updatePlayer(kUuid, [&](gs::PlayerState& p) { p.coin = kMax - 10; });
    const std::string sn = server.makePrizeCode(gs::kMaxAdminAmount, 0).code;
    const std::size_t entries = server.ledger(kUuid).size();
    // The overflow comes back as a result code in a normal reply; it does not escape from the
    // call.
    EXPECT_EQ(call(server, "/prize/draw", {{"token", token}, {"sn", sn}})["result"],
              gs::code::kServerError);
    EXPECT_EQ(server.player(kUuid)->coin, kMax - 10);
    EXPECT_EQ(server.ledger(kUuid).size(), entries);
    // Nothing was booked, the draw included.
    server.updatePlayer(kUuid, [&](gs::PlayerState& p) { p.coin = 10; });
    // The same code again: had the failed draw marked it as used, the player would have lost the
    // prize.
    EXPECT_EQ(call(server, "/prize/draw", {{"token", token}, {"sn", sn}})["result"], 1);
    EXPECT_EQ(server.player(kUuid)->coin, 10 + gs::kMaxAdminAmount);
}

// Prizes are made in two ways, as a code on the server and as a grant written to a store, and both
// must keep the same bound. The bound itself is accepted and one more is refused, for coins and
// diamonds separately.
TEST(AdminBounds, PrizeAmountsPastTheBoundAreRefused) {
    gs::GameServer server;
    // A separate store from the server's, with its own account under the same id for the grants to
    // go to.
    gs::Store store(":memory:");
    store.createPlayer(kUuid, "Granted", "ANDROID", 0);
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    const struct {
        const char* what;
        std::int64_t coin, diamond;
        bool refused;
    } cases[] = {
        {"the bound", gs::kMaxAdminAmount, gs::kMaxAdminAmount, false},
        {"coins past it", gs::kMaxAdminAmount + 1, 0, true},
        {"diamonds past it", 0, gs::kMaxAdminAmount + 1, true},
        {"the largest integer", kMax, 0, true},
        {"a negative amount", -1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gs::PrizeGrant grant;
        grant.uuid = kUuid;
        grant.coin = c.coin;
        grant.diamond = c.diamond;
        // A refused amount is reported by an exception from both functions, not by a return value.
        if (c.refused) {
            EXPECT_THROW(server.makePrizeCode(c.coin, c.diamond), std::invalid_argument);
            EXPECT_THROW(gs::grantPrize(store, grant, 0), std::invalid_argument);
        } else {
            EXPECT_NO_THROW(server.makePrizeCode(c.coin, c.diamond));
            EXPECT_NO_THROW(gs::grantPrize(store, grant, 0));
        }
    }
}

}  // namespace
