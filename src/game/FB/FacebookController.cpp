/*
 * Runs the Facebook sign-in as a chain of asynchronous steps: log in, read the player's profile,
 * read the friend pages, bind the account where needed, then ask the game server for each friend's
 * record in turn. Each reply starts the next step, and each end of a run, good or bad, goes
 * through finish. _index marks the friend being asked for; _fbFriends holds the friends, and
 * _fbRank the same objects plus the player for the sorted lists. Screens learn of the progress
 * through GameBus events.
 */
#include "FB/FacebookController.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "FB/FacebookConfig.h"
#include "FB/FacebookConnect.h"
#include "FB/Model/Bind.h"
#include "FB/Model/FacebookFriends.h"
#include "GameConfig.h"
#include "Protocol.h"
#include "SessionManager.h"
#include "event/GameEvent.h"
#include "lib/VersionNumber.h"
#include "lib/net/NetEvent.h"
#include "lib/net/NetPacket.h"
#include "lib/net/Transmitter.h"
#include "model/PlayerInfo.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/display/Stage.h"
#include "platform/time/Scheduler.h"
#include "ui/ErrorMessagePanel.h"
#include "util/EventManager.h"
#include "util/GameBus.h"

namespace {

// A pointer that can be reset: fnResetForTest drops the controller and the next call of instance
// makes a new one.
std::shared_ptr<FacebookController>& slot() {
    static std::shared_ptr<FacebookController> controller;
    return controller;
}

// Goes through text to turn one JSON type into the other. Bytes that are not valid UTF-8 are
// replaced instead of making dump throw, and a failed parse gives a discarded value, not an
// exception.
JsonValue toJsonValue(const nlohmann::json& j) {
    return JsonValue::parse(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                            nullptr, false);
}

// "scheme://authority/..." -> the host, lower case; empty when there is none or it names
// a user.
std::string hostOf(const std::string& url, std::string* scheme = nullptr) {
    const auto sep = url.find("://");
    if (sep == std::string::npos) return {};
    if (scheme) *scheme = url.substr(0, sep);
    const auto end = url.find_first_of("/?#", sep + 3);
    std::string authority =
        url.substr(sep + 3, end == std::string::npos ? std::string::npos : end - (sep + 3));
    if (authority.find('@') != std::string::npos) return {};
    if (auto colon = authority.rfind(':'); colon != std::string::npos) authority.erase(colon);
    std::transform(authority.begin(), authority.end(), authority.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return authority;
}

// The run time, folded into 0..2^31-1 as the runtime's counter is.
std::int64_t runTime() {
    return plat::platform().scheduler->getTimer();
}

}  // namespace

std::shared_ptr<FacebookController> FacebookController::instance() {
    auto& c = slot();
    if (!c) c = plat::create<FacebookController>();
    return c;
}

void FacebookController::fnResetForTest() {
    // The page read is stopped before the slot lets go, because its listeners sit on the shared
    // bus and the stage.
    if (auto& c = slot()) c->stopPageRead();
    slot().reset();
}

void FacebookController::construct() {
    Object::construct();
    // Friend pages go through this Transmitter, driven by onFrame, while requests to the game
    // server go through SessionManager.
    _http = plat::create<Transmitter>(10000);
}

// Decides whether a next-page address out of a reply may be followed. With a plain http base in
// the settings, an address that continues that base after a slash or question mark passes; any
// other has to be https on the same host.
bool FacebookController::fnPageAllowed(const std::string& url) {
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f || c == '\\') return false;
    }
    const std::string graph = FacebookConfig::graphURL();
    const std::string graphHost = hostOf(graph);
    // With an unusable base both hosts could be empty and compare equal, so every address is
    // refused here first.
    if (graphHost.empty()) return false;
    // The Graph address of the settings itself (the local stand-in speaks plain http).
    if (url.size() > graph.size() && url.compare(0, graph.size(), graph) == 0 &&
        (url[graph.size()] == '/' || url[graph.size()] == '?')) {
        return hostOf(url) == graphHost;
    }
    std::string scheme;
    const std::string host = hostOf(url, &scheme);
    return scheme == "https" && host == graphHost;
}

std::string FacebookController::fnInviteText() {
    return std::string("快來Tarnex一起同樂吧！朋友越多獎金越多喔！") + GameConfig::APP_URL;
}

// Three ways through: a run under way only shows the overlay again, a signed-in player gets the
// friends at hand or a refresh, and anyone else starts with the login.
void FacebookController::open() {
    if (m_bRunning) {
        // The run under way reports; this ask only shows that something is going on.
        GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
        return;
    }
    if (_bSignin) {
        fillSelf();
        const std::int64_t now = runTime();
        // A _timestamp not above 0 skips the age test and refreshes at once; the login run itself
        // does not set it.
        if (_timestamp > 0) {
            std::int64_t passed = now - _timestamp;
            // For example, a stamp of 2147483000 and a now of 352 give -2147482648, and adding
            // 2147483648 leaves 1000 passed.
            if (passed < 0) passed += std::int64_t(1) << 31;  // across the counter's fold
            if (passed < REFRESH_MS) {
                GameBus::fnTrigger(GameEvent::EVENT_FACEBOOK_RECV_FRIENDS);
                return;
            }
        }
        _timestamp = now;
        GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
        m_bRunning = true;
        // A refresh keeps the friend list read from Facebook and only goes to the game server
        // again.
        afterFriends();
        return;
    }
    // onInfo and onFriendPage append to these lists, so entries left from an earlier run would
    // appear twice.
    _fbFriends.clear();
    _fbRank.clear();
    GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    m_bRunning = true;
    login();
}

// Only lets open start a new run. Hiding the overlay and reporting the outcome stay with the
// caller, since afterFriends needs the overlay to remain.
void FacebookController::finish() {
    m_bRunning = false;
}

void FacebookController::login() {
    // The callback holds this pointer, which keeps the controller alive until the login answers
    // even if the slot is reset meanwhile.
    auto self = std::static_pointer_cast<FacebookController>(shared_from_this());
    FacebookConnect::instance().login(
        [self](const plat::FacebookService::LoginOutcome& o) { self->onLogin(o); });
}

void FacebookController::onLogin(const plat::FacebookService::LoginOutcome& o) {
    // Tested before the cancel flag, so an unsuccessful outcome that carries both an error text
    // and a cancel counts as a failure.
    if (!o.success && o.error && !o.error->empty()) {
        finish();
        GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
        GameBus::fnTrigger(GameEvent::EVENT_FACEBOOK_LOGIN_FAIL);
        return;
    }
    if (o.cancelled) {
        finish();
        GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
        GameBus::fnTrigger(GameEvent::EVENT_FACEBOOK_LOGIN_CANCEL);
        return;
    }
    if (!o.success) {  // neither: a failure without words
        finish();
        GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
        GameBus::fnTrigger(GameEvent::EVENT_FACEBOOK_LOGIN_FAIL);
        return;
    }
    // Set before the profile and the friends are read, so a later open takes the refresh way
    // whatever becomes of those steps.
    _bSignin = true;
    GameBus::fnTrigger(GameEvent::EVENT_FACEBOOK_WAIT_REQ_INFO);
    auto self = std::static_pointer_cast<FacebookController>(shared_from_this());
    FacebookConnect::instance().reqInfo([self](const nlohmann::json& r) { self->onInfo(r); });
}

void FacebookController::onInfo(const nlohmann::json& reply) {
    const JsonValue value = toJsonValue(reply);
    // One reply fills two objects: _fbInfo keeps what bind sends to the server, and _self stands
    // for the player in the sorted lists.
    _fbInfo = std::make_shared<FacebookInfo>(value);
    _self = std::make_shared<FacebookFriend>(value);
    fillSelf();
    // The list shares the object with _self, so later fillSelf calls update the ranked entry
    // without adding it again.
    _fbRank.push_back(_self);
    GameBus::fnTrigger(GameEvent::EVENT_FACEBOOK_RECV_INFO);
    GameBus::fnTrigger(GameEvent::EVENT_FACEBOOK_WAIT_REQ_FRIENDS);
    // An address is followed once per read; those remembered from an earlier read would cut this
    // one short.
    m_pagesRead.clear();
    auto self = std::static_pointer_cast<FacebookController>(shared_from_this());
    FacebookConnect::instance().reqFriends(
        [self](const nlohmann::json& r) { self->onFriendPage(toJsonValue(r)); });
}

void FacebookController::onFriendPage(const JsonValue& value) {
    const FacebookFriends page(value);
    for (const auto& f : page.data) {
        if (!f) continue;
        // Both lists share the friend object, so what onRecord writes through _fbFriends shows in
        // _fbRank too.
        _fbFriends.push_back(f);
        _fbRank.push_back(f);
    }
    if (page.paging && page.paging->next && !page.paging->next->empty()) {
        const std::string& next = *page.paging->next;
        // The insert fails for an address already read, which ends a chain of pages that points
        // back to itself. The permission test comes first, so a refused address is not remembered.
        if (fnPageAllowed(next) && m_pagesRead.insert(next).second) {
            readPage(next);
            return;
        }
        plat::trace("FacebookController: a friend page address was not followed");
    }
    // Reached after the last page and also when a next page is refused; the friends read so far
    // are used either way.
    afterFriends();
}

// Puts the listeners in place before the request starts. The bus is shared with other requests, so
// the handlers pick out this read by PAGE_ROUTE.
void FacebookController::readPage(const std::string& url) {
    auto& bus = EventManager::instance();
    bus.register_(NetEvent::STATE_COMPLETE, plat::listener(this, &FacebookController::onPage));
    bus.register_(NetEvent::STATE_IO_ERROR, plat::listener(this, &FacebookController::onPageFail));
    bus.register_(NetEvent::STATE_TIMEOUT, plat::listener(this, &FacebookController::onPageFail));
    bus.register_(NetEvent::STATE_FAIL, plat::listener(this, &FacebookController::onPageFail));
    if (auto stage = plat::platform().stage) {
        stage->addEventListener(plat::Event::ENTER_FRAME,
                                plat::listener(this, &FacebookController::onFrame));
    }
    m_bPageReading = true;
    _http->get(PAGE_ROUTE, url);
}

// Takes off what readPage put on, so listeners do not pile up from page to page. It also works
// with no read under way and with no platform left.
void FacebookController::stopPageRead() {
    auto& bus = EventManager::instance();
    bus.remove(NetEvent::STATE_COMPLETE, plat::listener(this, &FacebookController::onPage));
    bus.remove(NetEvent::STATE_IO_ERROR, plat::listener(this, &FacebookController::onPageFail));
    bus.remove(NetEvent::STATE_TIMEOUT, plat::listener(this, &FacebookController::onPageFail));
    bus.remove(NetEvent::STATE_FAIL, plat::listener(this, &FacebookController::onPageFail));
    if (plat::hasPlatform()) {
        if (auto stage = plat::platform().stage) {
            stage->removeEventListener(plat::Event::ENTER_FRAME,
                                       plat::listener(this, &FacebookController::onFrame));
        }
    }
    // Only a read still out is broken off; onPage and onPageFail clear the flag beforehand because
    // their request has already ended.
    if (m_bPageReading && _http) _http->restore();
    m_bPageReading = false;
}

void FacebookController::onFrame(plat::Event&) {
    _http->loop();
}

void FacebookController::onPage(plat::Event& event) {
    auto* net = dynamic_cast<NetEvent*>(&event);
    if (!net || net->protocol != PAGE_ROUTE) return;
    NetEvent& e = *net;
    m_bPageReading = false;
    // The listeners must come off before onFriendPage, which may call readPage for the next page;
    // in the other order the new ones would be removed.
    stopPageRead();
    JsonValue page = plat::parseWithinDepth<JsonValue>(e.text());
    // An unreadable page is handed on as an empty object instead of ending the run with an error.
    if (page.is_discarded() || !page.is_object()) page = JsonValue::object();
    onFriendPage(page);
}

void FacebookController::onPageFail(plat::Event& event) {
    auto* net = dynamic_cast<NetEvent*>(&event);
    if (!net || net->protocol != PAGE_ROUTE) return;
    NetEvent& e = *net;
    m_bPageReading = false;
    stopPageRead();
    onFailure(e);
}

// Picks the next step by the state of the game account: none yet ends the run here, one without a
// Facebook id is bound first, and a bound one goes straight to the records.
void FacebookController::afterFriends() {
    const auto& player = GameConfig::game_playerInfo;
    if (!player) {
        finish();  // the nickname panel's sign-up takes over; the overlay stays up
        GameBus::fnTrigger(GameEvent::EVENT_FACEBOOK_COMPLETE);
        return;
    }
    if (!player->fb_id()) {
        bind();
        return;
    }
    _index = 0;
    records();
}

// Lets the reconnect event repeat the bind; fnSignin and fnFriendRecord do the same for their
// steps.
void FacebookController::fnBind(plat::Event&) {
    bind();
}

void FacebookController::bind() {
    // Set again because a reconnect can start this step after onFailure has cleared the flag: the
    // listener stays registered until a reply is handled.
    m_bRunning = true;
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                       plat::listener(this, &FacebookController::fnBind));
    GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    SessionManager::instance().request(Protocol::USER_BIND,
                                       {{"uuid", GameConfig::UUID()},
                                        {"device", GameConfig::DEVICE()},
                                        {"email", _fbInfo->email},
                                        {"friends", friendIDs()},
                                        {"fb_id", _fbInfo->id},
                                        {"fb_name", _fbInfo->name},
                                        {"gender", _fbInfo->gender},
                                        {"age_range_min", _fbInfo->age_range->min},
                                        {"fb_token", FacebookConnect::instance().accessToken()}},
                                       plat::bind(this, &FacebookController::onBind),
                                       plat::bind(this, &FacebookController::onFailure));
}

void FacebookController::onBind(NetEvent& e) {
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &FacebookController::fnBind));
    const Bind reply(JsonValue(e.text()));
    if (reply.result != 1) {
        finish();
        GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
        ErrorMessagePanel::fnPost("on FB bind " + e.text());
        return;
    }
    // Only another account's identifier replaces this device's.
    if (reply.uuid && !reply.uuid->empty() && *reply.uuid != GameConfig::UUID()) {
        // Stored before signin, which reads the identifier back from GameConfig for its request.
        GameConfig::UUID(*reply.uuid);
        signin();
        return;
    }
    _index = 0;
    records();
}

void FacebookController::fnSignin(plat::Event&) {
    signin();
}

// Loads the account whose identifier onBind has just taken over; onSignin then replaces the player
// and goes on to the records.
void FacebookController::signin() {
    m_bRunning = true;
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                       plat::listener(this, &FacebookController::fnSignin));
    SessionManager::instance().request(Protocol::USER_SIGNIN,
                                       {{"uuid", GameConfig::UUID()},
                                        {"device", GameConfig::DEVICE()},
                                        {"version", VersionNumber::fnGetVersionNumber()}},
                                       plat::bind(this, &FacebookController::onSignin),
                                       plat::bind(this, &FacebookController::onFailure));
}

void FacebookController::onSignin(NetEvent& e) {
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &FacebookController::fnSignin));
    // The reply is read twice: here for the result alone and, once that is 1, in full as a
    // PlayerInfo.
    const NetPacket packet(JsonValue(e.text()));
    if (packet.result != 1) {
        finish();
        GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
        ErrorMessagePanel::fnPost("onSignin " + std::to_string(packet.result));
        return;
    }
    auto player = std::make_shared<PlayerInfo>(JsonValue(e.text()));
    GameConfig::game_playerInfo = player;
    player->boardcast();
    if (!player->skills().empty()) {
        player->skill_raise(0, player->skills()[0], player->skills_next()[0]);
    }
    GameConfig::game_playerRecord(player->player_record());
    // Has to follow both writes to GameConfig, because it copies the level, coin and record from
    // there.
    fillSelf();
    _index = 0;
    records();
}

void FacebookController::fnFriendRecord(plat::Event&) {
    records();
}

// Asks for one friend, and onRecord moves _index on and calls this again. With three friends the
// asks go out for positions 0, 1 and 2, and the run ends when _index reaches 3.
void FacebookController::records() {
    m_bRunning = true;
    const auto& player = GameConfig::game_playerInfo;
    // Without friends no request goes out and no reply could end the run, so it ends here with the
    // same two events as after the last friend.
    if (_fbFriends.empty() || _index < 0 ||
        _index >= static_cast<std::int32_t>(_fbFriends.size()) || !player) {
        finish();
        GameBus::fnTrigger(GameEvent::EVENT_FACEBOOK_RECV_FRIENDS);
        GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
        return;
    }
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                       plat::listener(this, &FacebookController::fnFriendRecord));
    // The reply names no friend: it belongs to the position it was asked for.
    auto self = std::static_pointer_cast<FacebookController>(shared_from_this());
    // A copy taken now, since _index may have moved on by the time the reply arrives; onRecord
    // compares the two.
    const std::int32_t asked = _index;
    SessionManager::instance().request(
        Protocol::FACEBOOK,
        {{"token", player->token().value_or("")}, {"fb_id", _fbFriends[_index]->id}},
        NetCallback::fn([self, asked](NetEvent& e) { self->onRecord(e, asked); }),
        plat::bind(this, &FacebookController::onFailure));
}

void FacebookController::onRecord(NetEvent& e, std::int32_t asked) {
    // A second reply for a friend already answered (a retry sent the ask again while it was
    // out): the chain has moved on, and the friend at the current position is not this one.
    if (asked != _index) return;
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &FacebookController::fnFriendRecord));
    JsonValue reply = plat::parseWithinDepth<JsonValue>(e.text());
    if (reply.is_discarded() || !reply.is_object()) reply = JsonValue::object();
    const NetPacket packet(reply);
    if (packet.result != 1) {
        finish();
        GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
        ErrorMessagePanel::fnPost("onFriendRecord " + std::to_string(packet.result));
        return;
    }
    // The list may have changed under a late reply: every index is checked.
    if (_index >= 0 && _index < static_cast<std::int32_t>(_fbFriends.size())) {
        // Only level, coin and record are copied over, so other names in the reply, such as an id,
        // never reach the friend.
        JsonValue game = JsonValue::object();
        if (reply.contains("level")) game["level"] = reply["level"];
        if (reply.contains("coin")) game["coin"] = reply["coin"];
        if (reply.contains("record") && reply["record"].is_object()) {
            game["record"] = reply["record"];
        }
        _fbFriends[_index]->input(game);
    }
    ++_index;
    if (_index >= static_cast<std::int32_t>(_fbFriends.size())) {
        finish();
        GameBus::fnTrigger(GameEvent::EVENT_FACEBOOK_RECV_FRIENDS);
        GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
        return;
    }
    records();
}

// The common end for a failed page, bind, sign-in or record request. It removes no reconnect
// listener, so the last three can start again on that event.
void FacebookController::onFailure(NetEvent& e) {
    finish();
    GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
    ErrorMessagePanel::fnPost("Faceboook " + (e.data() ? *e.data() : std::string("null")));
}

// The player's own figures come from GameConfig, not from a record request. Nothing happens before
// onInfo has made _self, and without a player only the record is set.
void FacebookController::fillSelf() {
    if (!_self) return;
    _self->record = GameConfig::game_playerRecord();
    if (const auto& player = GameConfig::game_playerInfo) {
        _self->level = plat::toInt32(player->level());
        _self->coin = player->coin();
    }
}

// Sorts _fbRank in place, highest key first and missing entries or NaN keys last: 5, NaN, 9
// becomes 9, 5, NaN. Equal keys keep the order left by the sort before.
void FacebookController::sortBy(double (*key)(const FacebookFriend&)) {
    std::stable_sort(
        _fbRank.begin(), _fbRank.end(),
        [key](const std::shared_ptr<FacebookFriend>& a, const std::shared_ptr<FacebookFriend>& b) {
            const double ka = a ? key(*a) : NAN;
            const double kb = b ? key(*b) : NAN;
            // Testing ka first makes two NaN keys count as equal. A bare ka > kb would make NaN
            // equal to every number, which breaks the consistent ordering that stable_sort
            // requires.
            if (std::isnan(ka)) return false;
            if (std::isnan(kb)) return true;
            return ka > kb;
        });
}

// This and the three getters below return the same list in a new order, so a reference kept from
// an earlier call shows the latest sort; copy it to keep an order.
const FacebookController::Friends& FacebookController::friendsByCoin() {
    sortBy([](const FacebookFriend& f) { return f.coin; });
    return _fbRank;
}

const FacebookController::Friends& FacebookController::friendsByLevel() {
    sortBy([](const FacebookFriend& f) { return static_cast<double>(f.level); });
    return _fbRank;
}

const FacebookController::Friends& FacebookController::friendsByWin() {
    sortBy([](const FacebookFriend& f) { return static_cast<double>(f.win()); });
    return _fbRank;
}

const FacebookController::Friends& FacebookController::friendsByRate() {
    sortBy([](const FacebookFriend& f) { return f.rate(); });
    return _fbRank;
}

// Taken from _fbFriends and not _fbRank, so the player's own id is not among them.
std::vector<std::string> FacebookController::friendIDs() const {
    std::vector<std::string> ids;
    for (const auto& f : _fbFriends) {
        if (f) ids.push_back(f->id);
    }
    return ids;
}

// Without a share sheet nothing appears, as the false that share returns is not passed on.
void FacebookController::inviteFriends() {
    FacebookConnect::instance().share("Tarnex", fnInviteText());
}
