/*
 * Passes a withdraw event through two local checks, the pool's minimum and the countdown, before
 * the server is asked; the reply or the failure then drives the view. The last reply stays in
 * _withdraw. _withdraw_timestamp links the steps: onWithdraw sets it before sending, and onFail
 * resets it.
 */
#include "CoinBack/CoinBackController.h"

#include <cmath>
#include <string>

#include "CoinBack/ICoinBackView.h"
#include "CoinBack/Model/Withdraw.h"
#include "GameConfig.h"
#include "Protocol.h"
#include "SessionManager.h"
#include "lib/net/NetEvent.h"
#include "lib/net/NetPacket.h"
#include "model/PlayerInfo.h"
#include "platform/core/Platform.h"
#include "platform/time/Scheduler.h"
#include "util/EventManager.h"
#include "util/SessionToken.h"

CoinBackController::CoinBackController(std::shared_ptr<ICoinBackView> view)
    : _view(std::move(view)), _withdraw(std::make_shared<Withdraw>()) {}

void CoinBackController::construct() {
    Object::construct();
    EventManager::instance().register_(EVENT_COIN_BACK_WITHDRAW,
                                       plat::listener(this, &CoinBackController::onWithdraw));
}

// Without a player the pool is 0 too, so onWithdraw stops at the minimum. A NaN left as it is
// would make the comparison there false and let the request go out.
double CoinBackController::fnPool() {
    const auto& player = GameConfig::game_playerInfo;
    if (!player) return 0;
    const double pool = player->coin_back_pool();
    return std::isfinite(pool) ? pool : 0;
}

void CoinBackController::onWithdraw(plat::Event&) {
    if (fnPool() < WITHDRAW_MIN) {
        _view->showBelowWithdrawMin(WITHDRAW_MIN);
        return;
    }
    _now = plat::platform().scheduler->getTimer();
    // The counter folds at 2^31 ms: a mark from the future reads as long ago.
    const std::int64_t since = static_cast<std::int64_t>(_now) - _withdraw_timestamp;
    // With a mark at 5000, a tap at 12000 is 7000 ms later and is held back; one at 15000 is 10000
    // ms later and goes out.
    if (_withdraw_timestamp > 0 && since >= 0 && since < TIME_COUNTDOWN) {
        _view->showWithdraw(0, _withdraw->player_coin);
        return;
    }
    // Marked before the request is sent, so taps made while the reply is pending are held back as
    // well.
    _withdraw_timestamp = _now;
    _view->showLoading();
    SessionManager::instance().request(Protocol::COIN_BACK_WITHDRAW,
                                       NetParams{{"token", SessionToken::fnOfPlayer()}},
                                       plat::bind(this, &CoinBackController::onReply),
                                       plat::bind(this, &CoinBackController::onFail));
}

void CoinBackController::onReply(NetEvent& e) {
    if (e.protocol != Protocol::COIN_BACK_WITHDRAW) return;
    _view->hideLoading();
    NetPacket packet(JsonValue(e.text()));
    switch (packet.result) {
        case -4:
            _view->showBelowWithdrawMin(WITHDRAW_MIN);
            return;
        case 1:
            _withdraw->input(JsonValue(e.text()));
            _view->showWithdraw(_withdraw->coin, _withdraw->player_coin);
            // The pool is emptied only when coins were paid, in the player info and on the view
            // alike, so the two agree.
            if (_withdraw->coin > 0) {
                if (GameConfig::game_playerInfo) GameConfig::game_playerInfo->coin_back_pool(0);
                _view->showPool(0);
            }
            return;
        default:
            _view->serverError("coin back inner error : " + std::to_string(packet.result));
            return;
    }
}

void CoinBackController::onFail(NetEvent& e) {
    if (e.protocol != Protocol::COIN_BACK_WITHDRAW) return;
    // -1 switches the countdown off, so the next tap may try again at once. An error result from
    // the server, handled in onReply, keeps the mark.
    _withdraw_timestamp = -1;
    _view->netError("coin back net error : " + std::to_string(e.protocol));
}
