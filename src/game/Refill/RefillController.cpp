/*
 * Keeps _left, the seconds until the bank is full, and derives both the clock and the coins from
 * it. After construct() the controller listens only for the init event; onInit registers the other
 * handlers and asks the server, whose reply sets _left. From then on the timer takes one second
 * off per tick, a collect sets _left back to the full time, and a resume subtracts the time spent
 * in the background. What the player sees goes out through IRefillView.
 */
#include "Refill/RefillController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "GameConfig.h"
#include "Protocol.h"
#include "Refill/IRefillView.h"
#include "Refill/Model/RefillCoin.h"
#include "Refill/Model/RefillSync.h"
#include "SessionManager.h"
#include "event/GameEvent.h"
#include "event/ZoBasicEvent.h"
#include "lib/net/NetEvent.h"
#include "lib/net/NetPacket.h"
#include "model/PlayerInfo.h"
#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Timer.h"
#include "util/EventManager.h"
#include "util/LocalSaver.h"
#include "util/SessionToken.h"

namespace {

// The value under this key is a now() reading in milliseconds, so it can only be compared with
// readings of the same run.
constexpr const char* kPauseKey = "refill_pause_time";

// A missing player, a short list, an empty entry and a value that is not finite all give 0, so the
// sums built on it stay finite.
double skillValue(std::size_t index) {
    const auto& player = GameConfig::game_playerInfo;
    if (!player) return 0;
    const auto& skills = player->skills();
    if (index >= skills.size() || !skills[index]) return 0;
    const double v = skills[index]->value;
    return std::isfinite(v) ? v : 0;
}

}  // namespace

RefillController::RefillController(std::shared_ptr<IRefillView> view)
    : _view(std::move(view)),
      _refill(std::make_shared<RefillCoin>()),
      _sync(std::make_shared<RefillSync>()) {}

void RefillController::construct() {
    Object::construct();
    _countdown = plat::create<plat::Timer>(1000, 0);
    // The countdown is this controller's own: a running one must not keep it alive.
    std::weak_ptr<RefillController> weak = self<RefillController>();
    // Kept in _tick so that onDestory can remove the same listener that onInit added.
    _tick = plat::Listener::fn(
        [weak](plat::Event& e) {
            if (auto controller = weak.lock()) controller->onTick(e);
        },
        this);
    EventManager::instance().register_(EVENT_REFILL_INIT,
                                       plat::listener(this, &RefillController::onInit));
}

bool RefillController::counting() const {
    return _countdown->running();
}

// Below 0 reads as 0: an empty bank, whatever the reply or the skills said.
double RefillController::capacity() {
    return std::max(0.0, skillValue(0));
}

double RefillController::pay() {
    return std::max(0.0, skillValue(1));
}

std::int32_t RefillController::now() {
    return plat::platform().scheduler->getTimer();
}

// Init and destroy take turns on the bus: init is unregistered while the bank runs, so a second
// init event cannot register the handlers twice, and onDestory registers it again.
void RefillController::onInit(plat::Event&) {
    auto& bus = EventManager::instance();
    bus.remove(EVENT_REFILL_INIT, plat::listener(this, &RefillController::onInit));
    bus.register_(EVENT_REFILL_DESTORY, plat::listener(this, &RefillController::onDestory));
    bus.register_(EVENT_REFILL, plat::listener(this, &RefillController::onRefill));
    bus.register_(EVENT_REFILL_PAUSE, plat::listener(this, &RefillController::onPause));
    bus.register_(EVENT_REFILL_RESUME, plat::listener(this, &RefillController::onResume));
    bus.register_(GameEvent::GAME_SKILL_RAISE,
                  plat::listener(this, &RefillController::onSkillRaise));
    _countdown->addEventListener(plat::TimerEvent::TIMER, _tick);
    sync();
}

// Undoes onInit and also drops the reconnect registration that a failed collect leaves behind;
// otherwise a later reconnect would send a collect for a bank that has been shut down.
void RefillController::onDestory(plat::Event&) {
    auto& bus = EventManager::instance();
    bus.remove(EVENT_REFILL_DESTORY, plat::listener(this, &RefillController::onDestory));
    bus.remove(EVENT_REFILL, plat::listener(this, &RefillController::onRefill));
    bus.remove(EVENT_REFILL_PAUSE, plat::listener(this, &RefillController::onPause));
    bus.remove(EVENT_REFILL_RESUME, plat::listener(this, &RefillController::onResume));
    bus.remove(GameEvent::GAME_SKILL_RAISE, plat::listener(this, &RefillController::onSkillRaise));
    bus.remove(GameEvent::GAME_RECONNECT_EVENT,
               plat::listener(this, &RefillController::sendRefill));
    stopCountdown();
    _countdown->removeEventListener(plat::TimerEvent::TIMER, _tick);
    bus.register_(EVENT_REFILL_INIT, plat::listener(this, &RefillController::onInit));
}

// ---- sync

void RefillController::sync() {
    _view->showLoading();
    SessionManager::instance().request(Protocol::REFILL_TIMESTAMP,
                                       NetParams{{"token", SessionToken::fnOfPlayer()}},
                                       plat::bind(this, &RefillController::onSync),
                                       plat::bind(this, &RefillController::onSyncFail));
}

void RefillController::onSync(NetEvent& e) {
    // The session manager has already put the decrypted text into the event, so this parses plain
    // JSON.
    NetPacket packet(JsonValue(e.text()));
    if (packet.result != 1) {
        _view->serverError("protocol :" + std::to_string(e.protocol) +
                           " inner error : " + std::to_string(packet.result));
        return;
    }
    _sync->input(JsonValue(e.text()));
    const double s = _sync->second_pass;
    // Minutes to seconds: a capacity of 120 makes m 7200, and 1500 seconds passed leave 5700 to
    // go. With 7200 or more passed the bank is full and no countdown starts.
    const double m = capacity() * 60;
    // A countdown still running has a repeat count that fits the old _left, so it ends before the
    // new value is set.
    stopCountdown();
    if (s >= m) {
        _left = 0;
        recalculate();
    } else {
        _left = m - s;
        recalculate();
        // During a pause the timer stays stopped; onResume starts it with whatever is left by
        // then.
        if (!_isPause) startCountdown(_left);
    }
    movePauseMark();
}

void RefillController::onSyncFail(NetEvent& e) {
    _view->netError("net error : " + std::to_string(e.protocol));
}

// ---- collect

void RefillController::onRefill(plat::Event&) {
    const std::int32_t t = now();
    // A collect is refused here, without a request, until a minute has gone by: with a capacity of
    // 120 the limit is 7140, so 7141 left is refused and 7140 is sent. A capacity of 0 puts the
    // limit at -60, which refuses a _left of 0 as well.
    if (_left > std::trunc((capacity() - 1) * 60)) {
        _view->showNoMoney();
        return;
    }
    _timestamp = t;
    _view->showLoading();
    plat::Event none("");
    sendRefill(none);
}

// Runs for the first collect and again for a retry, which skips the limit check in onRefill. The
// token is read at each run, so a retry carries the current one.
void RefillController::sendRefill(plat::Event&) {
    auto& bus = EventManager::instance();
    bus.register_(GameEvent::GAME_RECONNECT_EVENT,
                  plat::listener(this, &RefillController::sendRefill));
    GameEvent loading(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    bus.trigger(loading);
    SessionManager::instance().request(Protocol::USER_REFILL,
                                       NetParams{{"token", SessionToken::fnOfPlayer()}},
                                       plat::bind(this, &RefillController::onRefillReply),
                                       plat::bind(this, &RefillController::onRefillFail));
}

void RefillController::onRefillReply(NetEvent& e) {
    // Any reply, even a refusal, ends the retry: if the registration stayed, the next reconnect
    // event would send another collect.
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &RefillController::sendRefill));
    _view->hideLoading();
    NetPacket packet(JsonValue(e.text()));
    switch (packet.result) {
        case 1:
            stopCountdown();
            _refill->input(JsonValue(e.text()));
            _view->showRefill(_refill->refill_coin, _refill->player_coin);
            _left = capacity() * 60;
            recalculate();
            if (!_isPause) startCountdown(_left);
            movePauseMark();
            return;
        // Shown like the local refusal in onRefill; _left and the countdown carry on as they were.
        case -4:
            _view->showNoMoney();
            return;
        default:
            _view->serverError("protocol :" + std::to_string(e.protocol) +
                               " inner error : " + std::to_string(packet.result));
            return;
    }
}

void RefillController::onRefillFail(NetEvent& e) {
    // The retry registration stays: the reconnect panel's button sends the collect again.
    _view->netError("net error : " + std::to_string(e.protocol));
}

// ---- clock

void RefillController::recalculate() {
    const double c = capacity();
    const double p = pay();
    if (_left > 0) {
        const double hours = std::floor(std::fmod(_left / 3600, 24));
        const double minutes = std::floor(std::fmod(_left / 60, 60));
        const double seconds = std::floor(std::fmod(_left, 60));
        // With c 120, p 10 and 5700 s left, 119 - 95 gives 24 minutes, so 240 coins, and the clock
        // reads 1:35:00. Right after a collect 119 - 120 is -1, which the max turns into 0. The
        // full c * p shows only once _left is down to 0.
        const double coins = std::max(0.0, (std::trunc(c - 1) - std::floor(_left / 60)) * p);
        _view->showClock(hours, minutes, seconds);
        _view->showCoin(coins, c * p);
    } else {
        // Also taken for a _left below 0, which a long pause can leave.
        _view->showClock(0, 0, 0);
        _view->showCoin(c * p, c * p);
    }
}

// The repeat count equals the seconds left, so the timer runs out just as _left reaches 0. The
// reset comes first so that ticks already counted do not use up the new count; 0 or less leaves
// the timer stopped.
void RefillController::startCountdown(double ticks) {
    const std::int32_t n = plat::toInt32(ticks);
    _countdown->reset();
    if (n <= 0) return;
    _countdown->setRepeatCount(n);
    _countdown->start();
}

void RefillController::stopCountdown() {
    _countdown->stop();
}

// Relies on the timer's 1000 ms interval: one tick is one second of _left.
void RefillController::onTick(plat::Event&) {
    _left -= 1;
    recalculate();
}

// ---- background

void RefillController::onPause(plat::Event&) {
    _isPause = true;
    stopCountdown();
    LocalSaver::instance().save(kPauseKey, static_cast<std::int64_t>(now()));
}

void RefillController::onResume(plat::Event&) {
    // Only a pause of this run is undone: a stray resume (or a mark left by an earlier
    // run) would take time off the bank that never passed.
    if (!_isPause) return;
    _isPause = false;
    const auto mark = LocalSaver::instance().getInteger(kPauseKey);
    if (!mark) return;
    // The counter folds at 2^31 ms; a mark from the future reads as no pause at all.
    const std::int64_t gone = std::max<std::int64_t>(0, now() - *mark);
    // Only whole seconds come off: 62500 ms away takes 62. The result may fall below 0, which
    // reads as a full bank and starts no countdown.
    _left -= std::floor(static_cast<double>(gone) / 1000);
    recalculate();
    if (_left > 0) startCountdown(_left);
}

// The server's second_pass already covers the pause up to the reply. With the old mark, a reply 30
// s into a pause would have those 30 s taken off twice at the resume.
void RefillController::movePauseMark() {
    if (_isPause) LocalSaver::instance().save(kPauseKey, static_cast<std::int64_t>(now()));
}

void RefillController::onSkillRaise(plat::Event& e) {
    auto* ge = dynamic_cast<ZoBasicEvent*>(&e);
    if (!ge) return;
    // The pointer form of any_cast gives null for any type other than int32_t instead of throwing.
    // Skills 0 and 1 are the ones capacity() and pay() read; the others leave the bank unchanged.
    const auto* index = std::any_cast<int32_t>(&ge->m_eventArgs);
    if (!index || (*index != 0 && *index != 1)) return;
    if (!_isPause) stopCountdown();
    sync();
}
