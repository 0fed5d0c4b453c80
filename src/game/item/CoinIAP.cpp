/*
 * Rolls the coin figure from the value on show to the player's balance. A coin change event on the
 * bus fixes the target and a signed step, then attaches the up or the down tick to one shared
 * timer. The tick adds the step until the target is reached, clamps to it and stops the timer. A
 * tap on the button is separate and triggers the exchange event.
 */
#include "item/CoinIAP.h"

#include <cmath>

#include "GameConfig.h"
#include "base/ZoDisableTextField.h"
#include "event/GameEvent.h"
#include "handler/QXZSoundHandler.h"
#include "lib/QuenboCoin.h"
#include "model/PlayerInfo.h"
#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/time/Timer.h"
#include "util/EventManager.h"

void CoinIAP::construct() {
    Container::construct();
    setName("coinIAP");
    m_mc = plat::platform().art->create("Poker_Btn_IAP");
    m_mc->setName("btn");
    addChild(m_mc);
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_mc);
    m_mc->addEventListener(plat::MouseEvent::CLICK, plat::listener(this, &CoinIAP::onClick));
    m_coCoin = plat::create<QuenboCoin>();
    m_coCoin->setName("figure");
    m_coCoin->setMouseEnabled(false);
    m_coCoin->setMouseChildren(false);
    m_coCoin->setPosition(kFigureX, kFigureY);
    addChild(m_coCoin);
    m_timer = plat::create<plat::Timer>(kTickMs, 0);
    // The timer is this button's own: a running roll must not keep the button alive.
    std::weak_ptr<CoinIAP> weak = self<CoinIAP>();
    // Kept in a member because fnStop has to hand the same listener back to the timer to remove
    // it.
    m_upTick = plat::Listener::fn(
        [weak](plat::Event& e) {
            if (auto button = weak.lock()) button->onUpTick(e);
        },
        &m_upTick);
    m_downTick = plat::Listener::fn(
        [weak](plat::Event& e) {
            if (auto button = weak.lock()) button->onDownTick(e);
        },
        &m_downTick);
    EventManager::instance().register_(GameEvent::GAME_COIN_CHANGE_EVENT,
                                       plat::listener(this, &CoinIAP::onCoinChange));
}

bool CoinIAP::rolling() const {
    return m_timer->running();
}

// Removes both ticks whichever was attached, so a roll that changes direction cannot have the two
// pulling against each other.
void CoinIAP::fnStop() {
    m_timer->stop();
    m_timer->removeEventListener(plat::TimerEvent::TIMER, m_upTick);
    m_timer->removeEventListener(plat::TimerEvent::TIMER, m_downTick);
}

void CoinIAP::onCoinChange(plat::Event&) {
    // A change during a roll ends it first; the new roll sets out from m_nCurrentCoin, the value
    // reached so far, so the figure does not jump.
    fnStop();
    const auto& player = GameConfig::game_playerInfo;
    if (!player) return;
    m_nFinalCoin = static_cast<double>(plat::toInt64(player->coin()));
    const double d = m_nFinalCoin - m_nCurrentCoin;
    if (d > 0) {
        // Large gaps are spread over about m_nAniTick ticks: from 1000 to 1230 the gap is 230, 230
        // / 50 = 4.6 rounds to 5, and 46 ticks finish the roll. A gap of 50 or less moves by 1 a
        // tick.
        m_nAddTickCoin = d > m_nAniTick ? std::floor(d / m_nAniTick + 0.5) : 1;
        m_timer->addEventListener(plat::TimerEvent::TIMER, m_upTick);
        m_timer->start();
    } else if (d < 0) {
        // The step is negative here: a gap of -230 gives -4.6, and floor(-4.1) is -5. It cannot
        // round to 0, because a gap beyond -50 gives at most -1.
        m_nAddTickCoin = d < -m_nAniTick ? std::floor(d / m_nAniTick + 0.5) : -1;
        m_timer->addEventListener(plat::TimerEvent::TIMER, m_downTick);
        m_timer->start();
    }
}

void CoinIAP::onUpTick(plat::Event&) {
    m_nCurrentCoin += m_nAddTickCoin;
    // A rounded step can pass the target, so the last one is cut back: a gap of 76 moves by 2 and
    // lands exactly, while 130 moves by 3 and would end at 132.
    if (m_nCurrentCoin >= m_nFinalCoin) {
        m_nCurrentCoin = m_nFinalCoin;
        fnStop();
    }
    m_coCoin->fnSetValue(m_nCurrentCoin);
}

void CoinIAP::onDownTick(plat::Event&) {
    m_nCurrentCoin += m_nAddTickCoin;
    if (m_nCurrentCoin <= m_nFinalCoin) {
        m_nCurrentCoin = m_nFinalCoin;
        fnStop();
    }
    m_coCoin->fnSetValue(m_nCurrentCoin);
}

void CoinIAP::onClick(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    GameEvent open(GameEvent::GAME_GAIN_COIN_EVENT);
    EventManager::instance().trigger(open);
}
