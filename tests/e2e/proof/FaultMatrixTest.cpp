// Every route the client sends, against every way the server's answer can go wrong: the app
// must not crash, must show the overlay that route gives, must resend the very same request
// from the reconnect button where the route registers a retry, and a request the server
// refused (or never got) must leave the server's ledger as it was (and make no account).
// Where the server played the call and only its answer was spoiled or lost, the call sent
// again must be answered as the first without a second play: the ledger holds one play and
// every figure the player can see is the server's.
//
// One row per route: how the player gets the route sent, what a reply it can't use shows,
// and whether it registers a retry. Add a route by adding its row.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "../ScreenReads.h"
#include "CoinBack/CoinBackView.h"
#include "DuelDriver.h"
#include "Prize/PrizeItem.h"
#include "Prize/PrizePanel.h"
#include "Refill/RefillView.h"
#include "Skill/SkillView.h"
#include "Skill/skillItem/LV.h"
#include "Skill/skillItem/SkillBase.h"
#include "e2e/TooDeepReply.h"
#include "e2e/social/SocialWorld.h"
#include "gameserver/DoubleRoutes.h"
#include "gameserver/EconomyRoutes.h"
#include "gameserver/Ledger.h"
#include "gameserver/PrizeRoutes.h"
#include "gameserver/RefillRoutes.h"
#include "gameserver/ServerCall.h"
#include "lib/QuenboCoin.h"
#include "lib/QuenboDiamond.h"
#include "lib/QuenboExpSmall.h"
#include "lib/TxtLangTransfer.h"
#include "platform/display/Stage.h"
#include "platform/net/Signature.h"
#include "platform/services/SandboxStore.h"
#include "support/StoreKeys.h"
#include "ui/PlayerStatusFooter.h"

namespace {

using battletest::Battle;
using battletest::card;
using proof::Driver;
using testing_support::AppOptions;

// Both: the error panel over the reconnect panel.
enum class Shown { Error, Reconnect, Both, Nothing };

const char* name(Shown s) {
    switch (s) {
        case Shown::Error:
            return "error panel";
        case Shown::Reconnect:
            return "reconnect panel";
        case Shown::Both:
            return "error panel over the reconnect panel";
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
    // The server's state and the device's services before the app starts.
    std::function<void(Battle&, AppOptions&)> prepare = nullptr;
    // The app's first run on this device: an empty store, the nickname panel.
    bool firstRun = false;
    // A transport failure also posts the caller's own error text (the Facebook flow).
    bool lostPostsError = false;
    // How the player sends it again where it registers no retry; none for a background poll.
    std::function<bool(Driver&)> again = nullptr;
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
void fullBank(Battle& w, AppOptions&) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    w.server->updatePlayer(lobbytest::kUuid, [&](gs::PlayerState& p) { p.refillAt = now - 3600; });
}

// Frames until the route under test has gone out.
bool goesOut(Driver& d, std::int64_t maxMs = 5000) {
    return d.until([] { return false; }, maxMs);
}

// Ten diamonds for coins from the top bar's coin button, the question answered Yes.
bool exchange(Driver& d) {
    if (!toMenu(d) || d.stop()) return true;
    auto& h = *d.w.h;
    return h.tap("topBar/coinIAP/btn") && h.tap("gainCoin/offer_10/btn") &&
           h.tap("message/panel/btn_yes") && goesOut(d);
}
void diamonds(Battle& w, AppOptions&) {
    w.server->updatePlayer(lobbytest::kUuid, [](gs::PlayerState& p) { p.diamond = 150; });
}

// The first skill raised from the menu's skill box, the question answered Yes.
bool raiseSkill(Driver& d) {
    if (!toMenu(d) || d.stop()) return true;
    auto& h = *d.w.h;
    if (!h.tap("screens/menu/skill/EN") ||
        !d.until([&] { return h.currentScreen() == EnumSection::SECTION_SKILL; }, 5000))
        return false;
    return h.tap("screens/skill/skillView/scroll/content/content/skill_01/art/EN") &&
           h.tap("message/panel/btn_yes") && goesOut(d);
}

// The menu's vault tapped.
bool withdraw(Driver& d) {
    return toMenu(d) && (d.stop() || (d.w.h->tap("screens/menu/coinBack/art/EN") && goesOut(d)));
}
// The vault tapped once more.
bool withdrawAgain(Driver& d) {
    return d.tapVault();
}
void fullVault(Battle& w, AppOptions&) {
    w.server->updatePlayer(lobbytest::kUuid, [](gs::PlayerState& p) { p.coinBackPool = 5000; });
}

// The top bar's diamond button, then the first pack of the store.
bool buyPack(Driver& d) {
    if (!toMenu(d) || d.stop()) return true;
    auto& h = *d.w.h;
    return h.tap("topBar/diamondIAP/btn") && h.tap("iap/panel/iap_01") && goesOut(d);
}
// The sandbox store as the device's app store, its receipts trusted by the server.
void sandboxStore(Battle& w, AppOptions& o) {
    const auto& key = testing_support::testStoreKey();
    w.server->setIapPublicKey(*plat::rsaPublicKeyOf(key));
    o.purchase = plat::create<plat::SandboxStore>(":memory:", key, "com.quenbo.tarnex",
                                                  std::vector<std::string>{});
}

// The lobby's mailbox, alerted by start-up's count, tapped.
bool openMailbox(Driver& d) {
    if (!toMenu(d) || d.stop()) return true;
    auto& h = *d.w.h;
    if (!h.tap("screens/menu/battle/EN") ||
        !d.until([&] { return h.currentScreen() == EnumSection::SECTION_LOBBY; }, 5000))
        return false;
    return d.until([&] { return d.w.shows("prize/box"); }, 5000) &&
           (d.stop() || h.tap("prize/box"));
}
bool prizeList(Driver& d) {
    return openMailbox(d) && goesOut(d);
}
// The listed prize claimed with the mailbox's OK.
bool claimPrize(Driver& d) {
    if (!openMailbox(d) || d.stop()) return true;
    auto panel = std::dynamic_pointer_cast<PrizePanel>(d.w.h->find("prize"));
    return panel && d.until([&] { return !panel->rows().empty(); }, 5000) &&
           d.w.h->tap("prize/base/btn_ok") && goesOut(d);
}
// A prize granted by a tester's command, which acts on the server's database file: for these
// rows the server keeps its state in a file, removed with the server.
void prizeInMailbox(Battle& w, AppOptions&) {
    // In memory-backed storage where the machine has it: the server syncs every write.
    std::error_code none;
    const auto dir = std::filesystem::is_directory("/dev/shm", none)
                         ? std::filesystem::path("/dev/shm")
                         : std::filesystem::temp_directory_path();
    const std::string db = (dir / ("fault-matrix-" + std::to_string(::getpid()) + ".db")).string();
    const auto removeDb = [db] {
        for (const char* end : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(db + end);
    };
    removeDb();
    w.server = std::shared_ptr<gs::GameServer>(new gs::GameServer(gs::ServerConfig{}, db),
                                               [removeDb](gs::GameServer* s) {
                                                   delete s;
                                                   removeDb();
                                               });
    w.server->addPlayer(lobbytest::kUuid, "Tester");
    w.setServerCoins(50000);
    std::vector<std::string> args = {"grant-prize", "--db", db,          "--uuid", lobbytest::kUuid,
                                     "--coin",      "300",  "--diamond", "2"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ASSERT_EQ(gs::grantPrizeCommand(static_cast<int>(argv.size()), argv.data()), 0);
}

// The device's Facebook: the Graph client, whose login the stand-in's test user confirms.
void facebook(Battle&, AppOptions& o) {
    o.facebook = AppOptions::Facebook::Graph;
    o.facebookEmail = socialtest::kAnn;
}
// The friends screen's Facebook button: the login, the bind, then each friend's record.
bool facebookLogin(Driver& d) {
    if (!toMenu(d) || d.stop()) return true;
    auto& h = *d.w.h;
    if (!h.tap("screens/menu/friends/EN") ||
        !d.until([&] { return h.currentScreen() == EnumSection::SECTION_FRIENDS; }, 5000))
        return false;
    // The device login's first poll comes after five seconds.
    return h.tap(socialtest::kFriends + "facebook") && goesOut(d, 20000);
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

// The code, still in the entry, sent again with its OK.
bool prizeCodeAgain(Driver& d) {
    return d.w.h->tap("settings/sheet/base/sn/btn_ok");
}

// The ranking, from the menu's rank box.
bool ranking(Driver& d) {
    return toMenu(d) && (d.stop() || d.w.h->tap("screens/menu/rank/EN"));
}

const std::string kForm = "screens/*/nickname/form";

// A first run's nickname form up, the rules accepted.
bool consent(Driver& d) {
    auto& h = *d.w.h;
    if (!d.until([&] { return d.w.shows(kForm + "/txt_input"); }, 20000)) return false;
    auto tick = h.find(kForm + "/regulation/check");
    return tick && (tick->visible() || h.tap(kForm + "/regulation"));
}

// A first run's nickname typed, the rules accepted, OK.
bool signUp(Driver& d) {
    auto& h = *d.w.h;
    if (!consent(d) || !h.tap(kForm + "/txt_input")) return false;
    h.backend().stage()->queueText("Ann");
    h.advanceFrames(1);
    return h.tap(kForm + "/EN");
}

// A first run's sign-up through Facebook: the rules accepted, the form's Facebook button.
bool facebookSignUp(Driver& d) {
    return consent(d) && d.w.h->tap(kForm + "/btn_fb") && goesOut(d, 20000);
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
    {.route = gs::DRAW_SN_RPIZE,
     .name = "draw_sn_prize",
     .refused = Shown::Nothing,
     .retry = false,
     .way = prizeCode,
     .again = prizeCodeAgain},
    {gs::MONEY_RANK, "money_rank", Shown::Error, true, false, ranking},
    // The exchange, the skills and the mailbox answer a refusal without a word.
    {gs::USER_EXCHANGE, "exchange", Shown::Nothing, true, false, exchange, diamonds},
    {gs::SKILL_RAISE, "skill_raise", Shown::Nothing, true, false, raiseSkill},
    {gs::PRIZE_LIST, "prize_list", Shown::Nothing, true, false, prizeList, prizeInMailbox},
    {gs::PRIZE, "prize", Shown::Nothing, true, false, claimPrize, prizeInMailbox},
    // So does the vault; it registers no retry: after a failed call its next tap sends.
    {.route = gs::COIN_BACK_WITHDRAW,
     .name = "coin_back_withdraw",
     .refused = Shown::Nothing,
     .retry = false,
     .way = withdraw,
     .prepare = fullVault,
     .again = withdrawAgain},
    // A refused receipt stays pending in the store for the next run.
    {gs::IAP, "iap", Shown::Error, true, false, buyPack, sandboxStore},
    // The Facebook flow posts its own text for a failed call as well.
    {.route = gs::USER_BIND,
     .name = "bind",
     .refused = Shown::Error,
     .retry = true,
     .way = facebookLogin,
     .prepare = facebook,
     .lostPostsError = true},
    {.route = gs::FACEBOOK,
     .name = "facebook",
     .refused = Shown::Error,
     .retry = true,
     .way = facebookLogin,
     .prepare = facebook,
     .lostPostsError = true},
    // The sign-up through Facebook is the nickname panel's own call: the reconnect panel alone.
    {.route = gs::FACEBOOK_SIGNUP,
     .name = "facebook_signup",
     .refused = Shown::Error,
     .retry = true,
     .way = facebookSignUp,
     .prepare = facebook,
     .firstRun = true},
};

enum Fault {
    Code0,
    MissingKey,
    WrongType,
    Undecodable,
    Status500,
    NoAnswer,
    Dropped,
    LostAfterPlay,
    // The hostile replies: the route's code stands, the rest of the reply does not.
    TooDeep,
    Int32Max,
    Int32Min,
    Int64Max,
    RealMax,
    OtherTypes,
    OtherShapes,
    kFaults
};
const char* kFaultNames[kFaults] = {"Code0",     "MissingKey", "WrongType",  "Undecodable",
                                    "Status500", "NoAnswer",   "Dropped",    "LostAfterPlay",
                                    "TooDeep",   "Int32Max",   "Int32Min",   "Int64Max",
                                    "RealMax",   "OtherTypes", "OtherShapes"};

using Json = nlohmann::json;

// Each field of the reply but its code: `change` applied to every value below it.
void eachField(Json& reply, const std::function<void(Json&)>& change) {
    if (!reply.is_object()) return;
    for (auto it = reply.begin(); it != reply.end(); ++it) {
        if (it.key() != "result") change(it.value());
    }
}

// Every number field, at any depth, set to one value. Lists of numbers (the cards) keep
// theirs: a route refuses a bad card list first, and the fields behind it would go unread.
void setNumbers(Json& v, const Json& to) {
    if (v.is_number()) {
        v = to;
    } else if (v.is_object() ||
               (v.is_array() &&
                !std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); }))) {
        for (auto& e : v) setNumbers(e, to);
    }
}

// Every scalar, at any depth, as another JSON type: a number as its text, a text as a
// number, a flag as its text, null as an object.
void otherTypes(Json& v) {
    if (v.is_number()) {
        v = v.dump();
    } else if (v.is_string()) {
        v = 7;
    } else if (v.is_boolean()) {
        v = v.get<bool>() ? "true" : "false";
    } else if (v.is_null()) {
        v = Json::object();
    } else {
        for (auto& e : v) otherTypes(e);
    }
}

// A list as an object, an object as a list, anything else inside a list.
void otherShape(Json& v) {
    if (v.is_array()) {
        v = Json::object();
    } else if (v.is_object()) {
        v = Json::array();
    } else {
        v = Json::array({v});
    }
}

std::function<void(Json&)> numbersAt(Json to) {
    return [to](Json& reply) { eachField(reply, [&](Json& v) { setNumbers(v, to); }); };
}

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
        case LostAfterPlay:
            // The server plays it; the connection breaks before its answer.
            s.ioError = true;
            break;
        case Dropped:
            s.dropRequest = true;
            break;
        case TooDeep:
            s.rawBody = e2e::tooDeepReplyBody();
            break;
        case Int32Max:
            s.edit = numbersAt(std::numeric_limits<std::int32_t>::max());
            break;
        case Int32Min:
            s.edit = numbersAt(std::numeric_limits<std::int32_t>::min());
            break;
        case Int64Max:
            s.edit = numbersAt(std::numeric_limits<std::int64_t>::max());
            break;
        case RealMax:
            s.edit = numbersAt(std::numeric_limits<double>::max());
            break;
        case OtherTypes:
            s.edit = [](Json& reply) { eachField(reply, otherTypes); };
            break;
        default:
            s.edit = [](Json& reply) { eachField(reply, otherShape); };
            break;
    }
    return s;
}

std::string keyOf(const plat::HttpRequest& r) {
    auto it = r.headers.find("Idempotency-Key");
    return it == r.headers.end() ? std::string() : it->second;
}

// The server played the call; only its answer was spoiled or lost on the way.
bool playedThenLost(Fault f) {
    return f == Undecodable || f == Status500 || f == NoAnswer || f == LostAfterPlay;
}

// The request is refused by the server or never reaches it: nothing may be booked.
bool refusedOrLost(Fault f) {
    return f == Code0 || f == Dropped;
}
bool replyFault(Fault f) {
    return f == Code0 || f == MissingKey || f == WrongType || f == TooDeep;
}
// The route's own reply with its fields changed: what the client makes of it is the route's,
// but it never crashes and never takes it for a lost call.
bool changedFields(Fault f) {
    return f >= Int32Max;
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

// Every figure the player can see that differs from the server's account, and the balances
// the client holds where they differ: one line each.
std::vector<std::string> figuresOffTheServer(Battle& w, bool mailbox = true) {
    std::vector<std::string> off;
    const auto p = w.server->player(GameConfig::UUID());
    if (!p) return off;
    auto expect = [&](const std::string& what, std::optional<std::int64_t> seen,
                      std::int64_t server, const std::string& shown) {
        if (seen != server)
            off.push_back(what + " shows \"" + shown + "\", the server " + std::to_string(server));
    };
    auto figure = [&](const std::string& what, const plat::DisplayObjectPtr& f,
                      std::int64_t server) {
        if (!f || !plat::isShowing(*f)) return;
        const std::string shown = e2etest::shownText(f);
        expect(what, e2etest::readNumber(shown), server, shown);
    };
    auto number = [](double v) { return static_cast<std::int64_t>(v); };
    if (const auto& info = GameConfig::game_playerInfo) {
        expect("the client's coins", number(info->coin()), p->coin, std::to_string(info->coin()));
        expect("the client's diamonds", number(info->diamond()), p->diamond,
               std::to_string(info->diamond()));
        expect("the client's vault", number(info->coin_back_pool()), p->coinBackPool,
               std::to_string(info->coin_back_pool()));
    }
    auto top = w.h->sectionAll()->topBar();
    figure("the top bar's coins", top->coinIAP()->figure(), p->coin);
    figure("the top bar's diamonds", top->diamondIAP()->figure(), p->diamond);
    if (w.battle() && w.footer()) {
        figure("the footer's coins", w.footer()->coin(), p->coin);
        figure("the footer's diamonds", w.footer()->diamond(), p->diamond);
    }
    figure("the vault", CoinBackView::fnGetInstance()->pool(), p->coinBackPool);
    // "coins / capacity" on the bank's bar.
    const std::string bank = "screens/menu/bank/refillView/refillBar/art/txt_coin";
    if (w.shows(bank)) {
        const std::string shown = w.text(bank);
        std::string digits;
        for (char c : shown.substr(0, shown.find('/')))
            if (c >= '0' && c <= '9') digits += c;
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        expect("the bank", digits.empty() ? std::nullopt : std::optional(std::stoll(digits)),
               gs::refillBank(*p, now).coins(), shown);
    }
    if (w.h->currentScreen() == EnumSection::SECTION_SKILL) {
        auto view = SkillView::fnGetInstance();
        for (int i = 0; i < gs::catalogue::kSkillCount; ++i) {
            auto row = view->row(i);
            auto lv = row ? row->lv() : nullptr;
            const int shown = lv && lv->number() ? lv->number()->m_nExp : -1;
            expect("skill " + std::to_string(i), shown, p->skills[static_cast<std::size_t>(i)],
                   std::to_string(shown));
        }
    }
    // The mailbox's rows against the prizes the server still keeps for the player.
    auto panel = std::dynamic_pointer_cast<PrizePanel>(w.h->find("prize"));
    const auto& token = GameConfig::game_playerInfo ? GameConfig::game_playerInfo->token()
                                                    : std::optional<std::string>();
    if (mailbox && panel && panel->open() && token) {
        const std::string& key = w.server->config().cipherKey;
        const auto list = gstest::openReply(
            w.server->handle(gstest::request("/users/prize_list", {{"token", *token}}, key)), key);
        const std::size_t kept = list.value("prizes", nlohmann::json::array()).size();
        if (panel->rows().size() != kept)
            off.push_back("the mailbox shows " + std::to_string(panel->rows().size()) +
                          " prizes, the server keeps " + std::to_string(kept));
    }
    return off;
}

// The app started again, not yet booted, with the fault scripted on the row's route, so the
// start-up routes meet it too.
void restart(Battle& w, const Route& row, Fault fault) {
    w.h.reset();
    auto o = battletest::withRandom(0.5);
    if (row.prepare) row.prepare(w, o);
    if (::testing::Test::HasFatalFailure()) return;
    w.server->clearLog();
    w.server->fixNextDeal(proof::winningDeal());
    w.server->script(row.route, scriptFor(fault));
    o.server = w.server;
    if (!row.firstRun)
        o.storedTexts = {{"FIRST_SIGN_IN", "FIRST_SIGN_IN"}, {"UUID", lobbytest::kUuid}};
    o.boot = false;
    w.h = std::make_unique<testing_support::AppHarness>(o);
}

class FaultMatrix : public ::testing::TestWithParam<Case> {};

TEST_P(FaultMatrix, ShowsItsOverlayRetriesTheSameRequestAndBooksNothingRefused) {
    const Route& row = GetParam().route;
    const Fault fault = GetParam().fault;
    battletest::Battle w;
    restart(w, row, fault);
    if (HasFatalFailure()) return;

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
    // The server plays a request as it arrives: what it booked for the faulted one is in.
    const std::size_t playedLedger = w.server->ledger(lobbytest::kUuid).size();

    // Past the client's time-out, so an unanswered call has failed too.
    w.h->advanceMs(GameConfig::SESSION_TIME + 1000);
    const bool error = w.shows("error");
    const bool reconnect = w.shows("reconnect");
    const Shown expected = replyFault(fault)    ? row.refused
                           : row.silent         ? Shown::Nothing
                           : row.lostPostsError ? Shown::Both
                                                : Shown::Reconnect;
    const Shown seen = error && reconnect ? Shown::Both
                       : error            ? Shown::Error
                       : reconnect        ? Shown::Reconnect
                                          : Shown::Nothing;
    if (changedFields(fault)) {
        EXPECT_TRUE(seen == Shown::Nothing || seen == row.refused)
            << row.name << " " << kFaultNames[fault] << " showed the " << name(seen);
        return;
    }
    EXPECT_EQ(name(seen), std::string(name(expected))) << row.name << " " << kFaultNames[fault];
    if (refusedOrLost(fault)) {
        EXPECT_EQ(w.server->ledger(lobbytest::kUuid).size(), ledgerBefore)
            << row.name << " " << kFaultNames[fault] << " booked a refused request";
        // A first run's refused sign-up makes no account for the device.
        if (row.firstRun) {
            EXPECT_FALSE(w.server->player(GameConfig::UUID()))
                << row.name << " " << kFaultNames[fault] << " made an account";
        }
    }

    const bool lost = expected == Shown::Reconnect || expected == Shown::Both;
    if (lost && reconnect && row.retry) {
        const std::size_t sent = proof::sentTo(*w.h, row.route).size();
        // The error panel lies over the reconnect panel: its OK first.
        if (error) {
            ASSERT_TRUE(w.h->tap("error/panel/btn_ok"));
        }
        ASSERT_TRUE(w.h->tap("reconnect/panel/btn_reconnect"));
        w.h->advanceMs(2000);
        const auto again = proof::sentTo(*w.h, row.route);
        ASSERT_GT(again.size(), sent) << row.name << ": the retry sent nothing";
        EXPECT_EQ(again[sent].body, faulted.body) << row.name << ": the retry sent another request";
        EXPECT_FALSE(w.shows("error")) << row.name << ": the retried request was refused";
        EXPECT_EQ(keyOf(again[sent]), keyOf(faulted)) << row.name << ": the retry is another call";
    }

    if (!playedThenLost(fault) || !lost || (!row.retry && !row.again)) return;
    d.stop = [] { return false; };
    if (!row.retry) {
        const std::size_t sent = proof::sentTo(*w.h, row.route).size();
        // Nothing registered: the reconnect button only hides its panel; the player sends
        // the call again by hand.
        if (w.shows("error")) {
            ASSERT_TRUE(w.h->tap("error/panel/btn_ok"));
        }
        if (w.shows("reconnect")) {
            ASSERT_TRUE(w.h->tap("reconnect/panel/btn_reconnect"));
        }
        ASSERT_TRUE(row.again(d)) << row.name;
        ASSERT_TRUE(d.until([&] { return proof::sentTo(*w.h, row.route).size() > sent; }, 5000))
            << row.name << ": not sent again";
        EXPECT_EQ(keyOf(proof::sentTo(*w.h, row.route).back()), keyOf(faulted)) << row.name;
    }
    d.settled();
    // The screens that move on by themselves (a match found, a showdown, a double-up's
    // card) come to rest with the server's figures.
    d.until([&] { return figuresOffTheServer(w, false).empty(); }, 20000);
    EXPECT_EQ(w.server->ledger(lobbytest::kUuid).size(), playedLedger)
        << row.name << " " << kFaultNames[fault] << ": played again when sent again";
    for (const auto& line : figuresOffTheServer(w))
        ADD_FAILURE() << row.name << " " << kFaultNames[fault] << ": " << line;
}

INSTANTIATE_TEST_SUITE_P(AllRoutes, FaultMatrix, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.route.name) + "_" +
                                    kFaultNames[info.param.fault];
                         });

}  // namespace

namespace {

// The ledger's rows of one reason and balance since the start of the run.
std::vector<gs::LedgerEntry> booked(Battle& w, const std::string& reason,
                                    const std::string& balance) {
    std::vector<gs::LedgerEntry> out;
    for (const auto& e : w.server->ledger(lobbytest::kUuid))
        if (e.reason == reason && e.balance == balance) out.push_back(e);
    return out;
}

std::string topBarCoins(Battle& w) {
    return e2etest::shownText(w.h->sectionAll()->topBar()->coinIAP()->figure());
}

// A lost answer that a review measured: the server plays the call, the connection breaks
// before its answer, the player taps the reconnect button; what one play leaves is then on
// the server and on the screen.
struct Measured {
    const char* name;
    int route;  // its row of the matrix gives the way there and the account's state
    std::function<void(Battle&, AppOptions&)> prepare;  // in place of the row's
    // From the reconnect's answer to where the player reads the figures.
    std::function<bool(Driver&)> onwards;
    std::function<void(Battle&)> expect;
};

// A match left unfinished that reached a level: the menu's sheet tells its rewards.
void unfinishedMatch(Battle& w, AppOptions&) {
    w.server->updatePlayer(lobbytest::kUuid, [](gs::PlayerState& p) {
        p.uncompleteGameId = 42;
        p.uncompleteWinlose = -5000;
        p.rewardCoin = 1000;
        p.rewardDiamond = 2;
    });
}

bool startToMenu(Driver& d) {
    return d.startUp() && d.w.h->tap("screens/*/bg") &&
           d.until([&] { return d.w.h->currentScreen() == EnumSection::SECTION_MENU; }, 5000) &&
           d.settled();
}

const std::vector<Measured> kMeasured = {
    {"exchange", gs::USER_EXCHANGE, nullptr, nullptr,
     [](Battle& w) {
         // 150 diamonds, ten of them exchanged once.
         EXPECT_EQ(w.server->player(lobbytest::kUuid)->diamond, 140);
         EXPECT_EQ(booked(w, gs::reason::kExchange, gs::balance::kDiamond).size(), 1u);
         EXPECT_EQ(booked(w, gs::reason::kExchange, gs::balance::kCoin).size(), 1u);
         EXPECT_EQ(e2etest::shownText(w.h->sectionAll()->topBar()->diamondIAP()->figure()), "140");
     }},
    {"skill_raise", gs::SKILL_RAISE, nullptr, nullptr,
     [](Battle& w) {
         const auto p = *w.server->player(lobbytest::kUuid);
         EXPECT_EQ(p.skills[0], 2) << "raised twice";
         const auto paid = booked(w, gs::reason::kSkillRaise, gs::balance::kCoin);
         ASSERT_EQ(paid.size(), 1u) << "paid twice";
         EXPECT_EQ(paid[0].amount, -gs::catalogue::nextSkillLevel(0, 1).coin);
         EXPECT_EQ(p.coin, 50000 - gs::catalogue::nextSkillLevel(0, 1).coin);
         auto row = SkillView::fnGetInstance()->row(0);
         ASSERT_TRUE(row && row->lv() && row->lv()->number());
         EXPECT_EQ(row->lv()->number()->m_nExp, 2);
     }},
    {"refill", gs::USER_REFILL, nullptr, nullptr,
     [](Battle& w) {
         // An hour's coins, 3000, collected once.
         const auto paid = booked(w, gs::kRefillReason, gs::balance::kCoin);
         ASSERT_EQ(paid.size(), 1u);
         EXPECT_EQ(paid[0].amount, 3000);
         EXPECT_EQ(w.server->player(lobbytest::kUuid)->coin, 53000);
         EXPECT_EQ(topBarCoins(w), "53,000");
         EXPECT_NE(RefillView::fnGetInstance()->statusMsg()->text(),
                   TxtLangTransfer::BANK_CANNOT_DRAW());
     }},
    {"signin", gs::USER_SIGNIN, unfinishedMatch, startToMenu,
     [](Battle& w) {
         EXPECT_TRUE(w.shows("screens/menu/unComplete/levelUp"))
             << "the unfinished match's result was never told";
         EXPECT_EQ(w.server->player(lobbytest::kUuid)->uncompleteGameId, 0);
     }},
};

void PrintTo(const Measured& m, std::ostream* os) {
    *os << m.name;
}

class FaultMatrixMeasured : public ::testing::TestWithParam<Measured> {};

TEST_P(FaultMatrixMeasured, ALostAnswerIsAnsweredAgainOnRetryPlayedOnceAndShownAsTheServerHasIt) {
    const Measured& m = GetParam();
    Route row = *std::find_if(kRoutes.begin(), kRoutes.end(),
                              [&](const Route& r) { return r.route == m.route; });
    if (m.prepare) row.prepare = m.prepare;
    Battle w;
    restart(w, row, LostAfterPlay);
    if (HasFatalFailure()) return;
    Driver d{w};
    d.stop = [&] { return !proof::sentTo(*w.h, row.route).empty(); };
    w.h->boot();
    ASSERT_TRUE(row.way ? row.way(d) : d.startUp());
    ASSERT_TRUE(d.stop()) << "never sent";
    w.h->advanceMs(1000);
    ASSERT_TRUE(w.shows("reconnect"));
    d.stop = [] { return false; };
    ASSERT_TRUE(w.h->tap("reconnect/panel/btn_reconnect"));
    ASSERT_TRUE(d.until([&] { return proof::sentTo(*w.h, row.route).size() == 2; }, 5000));
    // The bank's refusal text stays two seconds: read it at once.
    ASSERT_TRUE(d.settled());
    if (m.onwards) {
        ASSERT_TRUE(m.onwards(d));
    }
    m.expect(w);
    for (const auto& line : figuresOffTheServer(w)) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Lost, FaultMatrixMeasured, ::testing::ValuesIn(kMeasured),
                         [](const ::testing::TestParamInfo<Measured>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
