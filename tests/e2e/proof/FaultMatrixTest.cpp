// Every route the client sends, against every way the server's answer can go wrong: the app
// must not crash, must show the overlay that route gives, must resend the very same request
// from the reconnect button where the route registers a retry, and a request the server
// refused (or never got) must leave the server's ledger as it was.
//
// One row per route: how the player gets the route sent, what a reply it can't use shows,
// and whether it registers a retry. Add a route by adding its row.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DuelDriver.h"
#include "gameserver/DoubleRoutes.h"
#include "platform/display/Stage.h"

namespace {

using battletest::card;
using proof::Driver;

enum class Shown { Error, Reconnect, Nothing };

const char* name(Shown s) {
    switch (s) {
        case Shown::Error:
            return "error panel";
        case Shown::Reconnect:
            return "reconnect panel";
        default:
            return "nothing";
    }
}

struct Route {
    int route;
    const char* name;
    // What a reply the route can't use shows (a code it does not handle, a key missing, a
    // key of the wrong type).
    Shown refused;
    // The reconnect button sends the request again.
    bool retry;
    // Failures of a background poll show no panel.
    bool silent = false;
    // How the player gets it sent; none: the way through a duel and its double-up.
    std::function<bool(Driver&)> way = nullptr;
    // The server's state before the app starts.
    std::function<void(gs::GameServer&)> prepare = nullptr;
    // The app's first run on this device: an empty store, the nickname panel.
    bool firstRun = false;
};

// The way through the game that sends the start-up and duel routes, in order; each step
// stops as soon as the route under test has gone out.
bool duel(Driver& d) {
    return d.startUp() && d.toLobby() && d.openTable() && d.playDuel() && d.openDouble() &&
           d.doubleUp(card(5, 3));
}

bool toMenu(Driver& d) {
    if (!d.startUp() || d.stop()) return true;
    return d.w.h->tap("screens/*/bg") &&
           d.until([&] { return d.w.h->currentScreen() == EnumSection::SECTION_MENU; }, 5000);
}

// The bank box of the menu, whose coins have been filling for an hour.
bool collect(Driver& d) {
    return toMenu(d) && (d.stop() || d.w.h->tap("screens/menu/bank/EN"));
}
void fullBank(gs::GameServer& server) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    server.updatePlayer(lobbytest::kUuid, [&](gs::PlayerState& p) { p.refillAt = now - 3600; });
}

// A prize code typed into the settings sheet and sent.
bool prizeCode(Driver& d) {
    if (!toMenu(d) || d.stop()) return true;
    auto& h = *d.w.h;
    const auto code = d.w.server->makePrizeCode(5000, 3).code;
    const std::string sn = "settings/sheet/base/sn/";
    if (!h.tap("settings/gear") || !h.tap(sn + "txt_input")) return false;
    h.backend().stage()->queueText(code);
    h.advanceFrames(1);
    return h.tap(sn + "btn_ok");
}

// The ranking, from the menu's rank box.
bool ranking(Driver& d) {
    return toMenu(d) && (d.stop() || d.w.h->tap("screens/menu/rank/EN"));
}

// A first run's nickname typed, the rules accepted, OK.
bool signUp(Driver& d) {
    const std::string form = "screens/*/nickname/form";
    auto& h = *d.w.h;
    if (!d.until([&] { return d.w.shows(form + "/txt_input"); }, 20000)) return false;
    if (!h.tap(form + "/txt_input")) return false;
    h.backend().stage()->queueText("Ann");
    h.advanceFrames(1);
    auto tick = h.find(form + "/regulation/check");
    if (!tick || (!tick->visible() && !h.tap(form + "/regulation"))) return false;
    return h.tap(form + "/EN");
}

const std::vector<Route> kRoutes = {
    // A refused sign-up leaves the nickname form up for another try.
    {gs::USER_SIGNUP, "signup", Shown::Nothing, true, false, signUp, nullptr, true},
    {gs::VERSION, "version", Shown::Error, true},
    {gs::USER_SIGNIN, "signin", Shown::Error, true},
    {gs::GAME_TABLE, "table", Shown::Error, true},
    // A store step the server refuses ends the start-up chain without a word.
    {gs::IAP_PRODUCT, "iap_product", Shown::Nothing, true},
    {gs::IAP_KEY, "iap_key", Shown::Nothing, true},
    // The bank's time is asked for in the background: nothing shows, whatever happens.
    {gs::REFILL_TIMESTAMP, "refill_timestamp", Shown::Nothing, false, true},
    // So is the mailbox's count.
    {gs::PRIZE_AMOUNT, "prize_amount", Shown::Nothing, false, true},
    {gs::GAME_OPEN_BET, "open_bet", Shown::Error, true},
    {gs::GAME_PICK, "pick", Shown::Error, true},
    {gs::GAME_FIRST_BET, "first_bet", Shown::Error, true},
    {gs::GAME_BUYING, "buying", Shown::Error, true},
    {gs::GAME_SECOND_BET, "second_bet", Shown::Error, true},
    // A double-up that can't go on closes as after a double-up, without a word.
    {gs::DOUBLE_CONFIG, "double_config", Shown::Nothing, true},
    {gs::DOUBLE_BET, "double_bet", Shown::Nothing, true},
    // The bank and the prize code answer a refusal in their own status text.
    {gs::USER_REFILL, "user_refill", Shown::Nothing, true, false, collect, fullBank},
    {gs::DRAW_SN_RPIZE, "draw_sn_prize", Shown::Nothing, false, false, prizeCode},
    {gs::MONEY_RANK, "money_rank", Shown::Error, true, false, ranking},
};

enum Fault { Code0, MissingKey, WrongType, Undecodable, Status500, NoAnswer, Dropped, kFaults };
const char* kFaultNames[kFaults] = {"Code0",     "MissingKey", "WrongType", "Undecodable",
                                    "Status500", "NoAnswer",   "Dropped"};

gs::ReplyScript scriptFor(Fault f) {
    gs::ReplyScript s;
    switch (f) {
        case Code0:
            s.forceResult = 0;
            break;
        case MissingKey:
            s.dropKeys = {"result"};
            break;
        case WrongType:
            // An object where the code's number belongs (a text of digits would still read
            // as that number).
            s.setKeys = {{"result", {{"code", 1}}}};
            break;
        case Undecodable:
            s.rawBody = "not an envelope";
            break;
        case Status500:
            s.httpStatus = 500;
            break;
        case NoAnswer:
            s.neverAnswer = true;
            break;
        default:
            s.dropRequest = true;
            break;
    }
    return s;
}

// The request is refused by the server or never reaches it: nothing may be booked.
bool refusedOrLost(Fault f) {
    return f == Code0 || f == Dropped;
}
bool replyFault(Fault f) {
    return f == Code0 || f == MissingKey || f == WrongType;
}

struct Case {
    Route route;
    Fault fault;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.route.name << " " << kFaultNames[c.fault];
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const auto& r : kRoutes)
        for (int f = 0; f < kFaults; ++f) out.push_back({r, static_cast<Fault>(f)});
    return out;
}

class FaultMatrix : public ::testing::TestWithParam<Case> {};

TEST_P(FaultMatrix, ShowsItsOverlayRetriesTheSameRequestAndBooksNothingRefused) {
    const Route& row = GetParam().route;
    const Fault fault = GetParam().fault;
    battletest::Battle w;
    // The app starts again with the fault scripted, so the start-up routes meet it too.
    w.h.reset();
    w.server->clearLog();
    w.server->fixNextDeal(proof::winningDeal());
    if (row.prepare) row.prepare(*w.server);
    w.server->script(row.route, scriptFor(fault));
    auto o = battletest::withRandom(0.5);
    o.server = w.server;
    if (!row.firstRun)
        o.storedTexts = {{"FIRST_SIGN_IN", "FIRST_SIGN_IN"}, {"UUID", lobbytest::kUuid}};
    o.boot = false;
    w.h = std::make_unique<testing_support::AppHarness>(o);

    std::size_t ledgerBefore = 0;
    Driver d{w};
    d.stop = [&] { return !proof::sentTo(*w.h, row.route).empty(); };
    d.beforeFrame = [&] { ledgerBefore = w.server->ledger(lobbytest::kUuid).size(); };
    d.beforeFrame();
    w.h->boot();
    ASSERT_TRUE(row.way ? row.way(d) : duel(d))
        << "the way to " << row.name << " stopped at status " << w.status();
    ASSERT_TRUE(d.stop()) << row.name << " was never sent";
    const auto faulted = proof::sentTo(*w.h, row.route).front();

    // Past the client's time-out, so an unanswered call has failed too.
    w.h->advanceMs(GameConfig::SESSION_TIME + 1000);
    const bool error = w.shows("error");
    const bool reconnect = w.shows("reconnect");
    const Shown expected = replyFault(fault) ? row.refused
                           : row.silent      ? Shown::Nothing
                                             : Shown::Reconnect;
    const Shown seen = error ? Shown::Error : reconnect ? Shown::Reconnect : Shown::Nothing;
    EXPECT_EQ(name(seen), std::string(name(expected)))
        << row.name << " " << kFaultNames[fault] << (error && reconnect ? " (both shown)" : "");
    if (refusedOrLost(fault)) {
        EXPECT_EQ(w.server->ledger(lobbytest::kUuid).size(), ledgerBefore)
            << row.name << " " << kFaultNames[fault] << " booked a refused request";
    }

    if (expected == Shown::Reconnect && reconnect && row.retry) {
        const std::size_t sent = proof::sentTo(*w.h, row.route).size();
        ASSERT_TRUE(w.h->tap("reconnect/panel/btn_reconnect"));
        w.h->advanceMs(2000);
        const auto again = proof::sentTo(*w.h, row.route);
        ASSERT_GT(again.size(), sent) << row.name << ": the retry sent nothing";
        EXPECT_EQ(again[sent].body, faulted.body) << row.name << ": the retry sent another request";
        EXPECT_FALSE(w.shows("error")) << row.name << ": the retried request was refused";
    }
}

INSTANTIATE_TEST_SUITE_P(AllRoutes, FaultMatrix, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.route.name) + "_" +
                                    kFaultNames[info.param.fault];
                         });

}  // namespace
