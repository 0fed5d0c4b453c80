/*
 * Runs the mailbox's requests and turns their replies into view calls. Bus events start the work:
 * init subscribes the other four events and asks for the count, show fetches or reuses the list,
 * and gain starts the claims. The requests share onReply and onFail, where the protocol number
 * tells them apart. A good claim reply goes through onClaimed back to claimNext, so claims follow
 * one another until the list is empty or neither id is found in it. _now moves on in loop() while
 * the view is closed, and onShow measures the list's age by it.
 */
#include "Prize/PrizeController.h"

#include <limits>
#include <string>

#include "GameConfig.h"
#include "Prize/IPrizeView.h"
#include "Prize/Model/Prize.h"
#include "Prize/Model/PrizeAmount.h"
#include "Prize/Model/PrizeList.h"
#include "Protocol.h"
#include "SessionManager.h"
#include "event/GameEvent.h"
#include "lib/net/NetEvent.h"
#include "lib/net/NetPacket.h"
#include "model/PlayerInfo.h"
#include "platform/core/Platform.h"
#include "platform/time/Scheduler.h"
#include "util/EventManager.h"
#include "util/SessionToken.h"

PrizeController::PrizeController(std::shared_ptr<IPrizeView> view)
    : _view(std::move(view)),
      _amount(std::make_shared<PrizeAmount>()),
      _list(std::make_shared<PrizeList>()),
      _prize(std::make_shared<Prize>()) {}

void PrizeController::construct() {
    Object::construct();
    EventManager::instance().register_(EVENT_PRIZE_INIT,
                                       plat::listener(this, &PrizeController::onInit));
}

std::int32_t PrizeController::now() {
    return plat::platform().scheduler->getTimer();
}

// Widening before the subtraction keeps it from overflowing 32 bits. With since 50000 and now 10
// the difference is negative, so the result is the maximum and passes for more than a minute.
std::int64_t PrizeController::elapsed(std::int32_t now, std::int32_t since) {
    const std::int64_t d = static_cast<std::int64_t>(now) - since;
    return d < 0 ? std::numeric_limits<std::int64_t>::max() : d;
}

void PrizeController::onInit(plat::Event&) {
    auto& bus = EventManager::instance();
    bus.remove(EVENT_PRIZE_INIT, plat::listener(this, &PrizeController::onInit));
    bus.register_(EVENT_PRIZE_DESTORY, plat::listener(this, &PrizeController::onDestory));
    bus.register_(EVENT_PRIZE_SHOW, plat::listener(this, &PrizeController::onShow));
    bus.register_(EVENT_PRIZE_HIDE, plat::listener(this, &PrizeController::onHide));
    bus.register_(EVENT_PRIZE_GAIN, plat::listener(this, &PrizeController::onGain));
    poll();
}

void PrizeController::onDestory(plat::Event&) {
    auto& bus = EventManager::instance();
    bus.remove(EVENT_PRIZE_DESTORY, plat::listener(this, &PrizeController::onDestory));
    bus.remove(EVENT_PRIZE_SHOW, plat::listener(this, &PrizeController::onShow));
    bus.remove(EVENT_PRIZE_HIDE, plat::listener(this, &PrizeController::onHide));
    bus.remove(EVENT_PRIZE_GAIN, plat::listener(this, &PrizeController::onGain));
    bus.register_(EVENT_PRIZE_INIT, plat::listener(this, &PrizeController::onInit));
}

void PrizeController::loop() {
    // Leaving here also keeps _now at its last value for as long as the view is open.
    if (_view->open()) return;
    _now = now();
    // The first frame past a minute of run time polls, then one more than a minute apart.
    if (_timestamp < 0 ? _now >= TIME_COUNTDOWN : elapsed(_now, _timestamp) > TIME_COUNTDOWN) {
        // With 60000 stored, a frame at 120000 does not poll and one at 120001 does.
        _timestamp = _now;
        poll();
    }
}

// Registers no reconnect step, unlike the list and claim requests; the next timed poll asks
// afresh.
void PrizeController::poll() {
    SessionManager::instance().request(
        Protocol::PRIZE_AMOUNT, NetParams{{"token", SessionToken::fnOfPlayer()}},
        plat::bind(this, &PrizeController::onReply), plat::bind(this, &PrizeController::onFail));
}

void PrizeController::onShow(plat::Event&) {
    if (_view->open()) return;
    // A list asked for at 100000 is shown from memory up to 159999 and requested again from 160000
    // on.
    if (_timestamp_list > 0 && elapsed(_now, _timestamp_list) < TIME_COUNTDOWN) {
        _view->showList(_list->prizes);
        return;
    }
    _timestamp_list = _now;
    _view->showLoading();
    plat::Event none("");
    sendList(none);
}

// The reconnect listener is this same method, so a reconnect repeats the request; onReply takes
// the listener off.
void PrizeController::sendList(plat::Event&) {
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                       plat::listener(this, &PrizeController::sendList));
    SessionManager::instance().request(
        Protocol::PRIZE_LIST, NetParams{{"token", SessionToken::fnOfPlayer()}},
        plat::bind(this, &PrizeController::onReply), plat::bind(this, &PrizeController::onFail));
}

void PrizeController::onGain(plat::Event&) {
    // A closed view starts no claim, which covers the event the panel sends just after closing
    // itself on an empty list.
    if (!_view->open()) return;
    claimNext();
}

void PrizeController::claimNext() {
    // A null last entry ends the chain just as an empty list does.
    if (_list->prizes.empty() || !_list->prizes.back()) return;
    // The id is kept outside the list so that a reconnect repeats the same claim and onClaimed can
    // remove the prize even if the reply names another.
    m_nFetchId = _list->prizes.back()->id;
    _view->showLoading();
    plat::Event none("");
    sendClaim(none);
}

void PrizeController::sendClaim(plat::Event&) {
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                       plat::listener(this, &PrizeController::sendClaim));
    SessionManager::instance().request(
        Protocol::PRIZE, NetParams{{"token", SessionToken::fnOfPlayer()}, {"prize_id", m_nFetchId}},
        plat::bind(this, &PrizeController::onReply), plat::bind(this, &PrizeController::onFail));
}

void PrizeController::onReply(NetEvent& e) {
    auto& bus = EventManager::instance();
    // The reconnect listener goes before the result is judged, so an answer refusing the request
    // ends the repeats too.
    if (e.protocol == Protocol::PRIZE_LIST) {
        bus.remove(GameEvent::GAME_RECONNECT_EVENT,
                   plat::listener(this, &PrizeController::sendList));
    } else if (e.protocol == Protocol::PRIZE) {
        bus.remove(GameEvent::GAME_RECONNECT_EVENT,
                   plat::listener(this, &PrizeController::sendClaim));
    }
    NetPacket packet(JsonValue(e.text()));
    // Any result but 1 leaves the records as they were and stops a chain of claims, since
    // claimNext is not reached.
    if (packet.result != 1) {
        _view->hideLoading();
        _view->serverError("prize amount inner error : " + std::to_string(packet.result));
        return;
    }
    switch (e.protocol) {
        case Protocol::PRIZE_AMOUNT:
            _amount->input(JsonValue(e.text()));
            // A count of zero calls nothing, so a view already alerted stays so.
            if (_amount->prize_amount > 0) _view->alert();
            return;
        case Protocol::PRIZE_LIST:
            _list->input(JsonValue(e.text()));
            _view->showList(_list->prizes);
            _view->hideLoading();
            return;
        case Protocol::PRIZE:
            _prize->input(JsonValue(e.text()));
            onClaimed();
            return;
        default:
            return;
    }
}

void PrizeController::onClaimed() {
    // Must come before the new list is shown: the panel looks up the prize's row in the list it
    // last received, which still holds it.
    _view->showGain(*_prize);
    auto& prizes = _list->prizes;
    auto removeId = [&prizes](std::int64_t id) {
        for (auto it = prizes.begin(); it != prizes.end(); ++it) {
            if (*it && (*it)->id == id) {
                // The erase invalidates the iterator, so the search returns at once and removes at
                // most one entry.
                prizes.erase(it);
                return true;
            }
        }
        return false;
    };
    // An answer naming another prize still takes the one asked for off the list; when
    // neither is there the chain ends rather than asking for the same prize for ever.
    const bool removed = removeId(_prize->prize_id) || removeId(m_nFetchId);
    _view->showList(prizes);
    // Hidden before claimNext, which shows the loading display again for the next request.
    _view->hideLoading();
    if (!removed) return;
    // Prizes listed as 11, 12, 13 are claimed as 13, 12, 11, and the view hears gained() once,
    // after the last.
    if (prizes.empty()) {
        _view->gained();
    } else {
        claimNext();
    }
}

// The reconnect listener and m_nFetchId are left alone, so a later reconnect event can repeat the
// failed list or claim request.
void PrizeController::onFail(NetEvent& e) {
    _view->hideLoading();
    _view->netError("prize amount net error : " + std::to_string(e.protocol));
}
