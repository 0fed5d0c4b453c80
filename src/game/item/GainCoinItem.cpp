/*
 * Carries one diamond offer from tap to result. fnCheckButtonEnable decides which of two click
 * handlers is attached; the exchange handler leads, directly or through a yes/no message, to
 * fnSend, which raises the loading overlay and sends the request. onReply lowers the overlay,
 * floats a popup with the gain, updates the shared player record and dispatches a finish event on
 * the item. The amount is read back from the drawn figure at each of these steps, so what is shown
 * is also what is compared, sent and reported.
 */
#include "item/GainCoinItem.h"

#include <cmath>
#include <string>
#include <vector>

#include "Enum/EnumMsg.h"
#include "GameConfig.h"
#include "Protocol.h"
#include "SessionManager.h"
#include "event/GameEvent.h"
#include "event/GameMessageEvent.h"
#include "handler/QXZSoundHandler.h"
#include "handler/YesNoPanelHandler.h"
#include "lib/QuenboCoin.h"
#include "lib/QuenboDiamond.h"
#include "lib/ResultPanelCoin.h"
#include "lib/TxtLangTransfer.h"
#include "lib/net/NetEvent.h"
#include "lib/net/NetPacket.h"
#include "model/ExchangeInfo.h"
#include "model/PlayerInfo.h"
#include "platform/core/NumberText.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/services/AnalyticsService.h"
#include "platform/tween/TweenService.h"
#include "util/EventManager.h"
#include "util/GameBus.h"
#include "util/SessionToken.h"

namespace {

// The named child of the art, or the art itself, as the place a figure goes.
std::shared_ptr<plat::Container> slotOf(const std::shared_ptr<plat::Clip>& art, const char* name) {
    // Falling back to the art means a figure is still displayed when the art has no such slot.
    auto slot = art->getChildByNameAs<plat::Container>(name);
    return slot ? slot : art;
}

}  // namespace

void GainCoinItem::construct() {
    Container::construct();
    setName("offer_" + plat::numberToString(m_nOfferDiamond));
    m_mc = plat::platform().art->createAs<plat::Clip>("Poker_Btn_Gain_Coin_Item");
    m_mc->setName("btn");
    addChild(m_mc);
    m_btnState.fnSetMcState(m_mc);
    m_coDiamond = plat::create<QuenboDiamond>();
    m_coDiamond->setName("figure");
    // Figures and popups ignore the mouse so that clicks land on the button art, which carries the
    // listener.
    m_coDiamond->setMouseEnabled(false);
    m_coDiamond->setMouseChildren(false);
    slotOf(m_mc, "diamond")->addChild(m_coDiamond);
    m_coDiamond->fnSetValue(m_nOfferDiamond);
    m_coCoin = plat::create<QuenboCoin>();
    m_coCoin->setName("figure");
    m_coCoin->setMouseEnabled(false);
    m_coCoin->setMouseChildren(false);
    slotOf(m_mc, "coin")->addChild(m_coCoin);
    m_spPopup = plat::create<plat::Container>();
    m_spPopup->setName("popups");
    m_spPopup->setMouseEnabled(false);
    m_spPopup->setMouseChildren(false);
    addChild(m_spPopup);
}

double GainCoinItem::fnDiamonds() const {
    return m_coDiamond->m_nDiamond;
}

// The product is taken from the drawn diamonds: 50 diamonds at a rate of 100 show 5000 coins. It
// changes the figure alone; the gain of an exchange comes from the server's reply.
void GainCoinItem::fnSetRate(double coinsPerDiamond) {
    m_coCoin->fnSetValue(fnDiamonds() * coinsPerDiamond);
}

// Call it again whenever the player's diamonds may have changed. Both handlers are removed before
// one is added, so repeated calls leave a single handler and a tap can't both exchange and
// complain.
void GainCoinItem::fnCheckButtonEnable() {
    const auto& player = GameConfig::game_playerInfo;
    // No player counts as 0 diamonds, which darkens an offer with a positive price. An exact match
    // can pay: with 100 diamonds an offer of 100 is affordable and one of 101 is not. Comparing
    // with NaN gives false, so the separate finite test is what turns such a balance away.
    const double diamonds = player ? player->diamond() : 0;
    m_mc->removeEventListener(plat::MouseEvent::CLICK,
                              plat::listener(this, &GainCoinItem::onExchangeTap));
    m_mc->removeEventListener(plat::MouseEvent::CLICK,
                              plat::listener(this, &GainCoinItem::onShortTap));
    // Diamonds that are not a number can pay for nothing.
    m_bAffordable = !(fnDiamonds() > diamonds) && std::isfinite(diamonds);
    if (m_bAffordable) {
        m_btnState.fnEnableMcState(m_mc);
        m_mc->addEventListener(plat::MouseEvent::CLICK,
                               plat::listener(this, &GainCoinItem::onExchangeTap));
    } else {
        m_btnState.fnDisableAndDarkMcState(m_mc);
        m_mc->addEventListener(plat::MouseEvent::CLICK,
                               plat::listener(this, &GainCoinItem::onShortTap));
    }
}

void GainCoinItem::onShortTap(plat::Event&) {
    YesNoPanelHandler::fnDiamondNotEnough();
}

void GainCoinItem::onExchangeTap(plat::Event&) {
    if (m_bSelected) {
        fnExchange();
        return;
    }
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    GameMessageEvent ask(GameMessageEvent::MESSAGE_EVENT);
    ask.m_strMsg = TxtLangTransfer::DIAMOND_EXCHANGE_COIN();
    ask.m_strType = EnumMsg::MSG_TYPE_YES_NO;
    // Nothing is sent until the yes callback runs; it joins the same path as the tap that skips
    // the question.
    ask.m_callYesFn = plat::bind(this, &GainCoinItem::fnExchange);
    EventManager::instance().trigger(ask);
}

// fnSend has the shape of a listener so that the reconnect event can call it too. It ignores its
// argument, so a placeholder event is enough here.
void GainCoinItem::fnExchange() {
    plat::Event none("");
    fnSend(none);
}

void GainCoinItem::fnSend(plat::Event&) {
    // Registered before the request goes out, so the retry is in place if the connection drops
    // while waiting. onReply removes it with the same event and method; the two must stay matched
    // or a finished exchange could be sent again on a later reconnect.
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                       plat::listener(this, &GainCoinItem::fnSend));
    GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    // Token and amount are read at each send, so a retry uses the values of that moment. The cast
    // sends whole diamonds and drops any fraction.
    SessionManager::instance().request(
        Protocol::USER_EXCHANGE,
        NetParams{{"token", SessionToken::fnOfPlayer()},
                  {"exchange_diamond", static_cast<std::int64_t>(fnDiamonds())}},
        plat::bind(this, &GainCoinItem::onReply), plat::bind(this, &GainCoinItem::onFail));
}

// Removing the retry and hiding the overlay come before the result is checked, so a refused
// exchange also releases the screen and is not repeated on reconnect.
void GainCoinItem::onReply(NetEvent& e) {
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &GainCoinItem::fnSend));
    GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
    NetPacket packet(JsonValue(e.text()));
    const auto& player = GameConfig::game_playerInfo;
    // Any result other than 1 ends here: no popup, no change of balance and no finish event.
    if (packet.result != 1 || !player) return;
    ExchangeInfo info{JsonValue(e.text())};
    // The old balance must be read before the new one is stored below, or the gain would come out
    // as 0. With 1000 coins before and 6000 in the reply the gain is 5000; if either is not
    // finite, 0 is shown.
    const double before = player->coin();
    const bool coinKnown = std::isfinite(info.player_coin);
    const double gain = coinKnown && std::isfinite(before) ? info.player_coin - before : 0;

    auto popup = plat::create<ResultPanelCoin>();
    popup->setName("popup");
    popup->fnSetValue(gain, true, false);
    popup->setPosition(kPopupX, kPopupY);
    m_spPopup->addChild(popup);
    plat::platform().tweens->to(popup, 1000, {{"y", -150}, {"alpha", 0}}, "easeInQuart", 2000,
                                plat::bind(this, &GainCoinItem::fnRemovePopups));

    // Each balance is stored on its own and only if finite, so one unusable number neither spoils
    // the record nor blocks the other.
    if (coinKnown) player->coin(info.player_coin);
    if (std::isfinite(info.player_diamond)) player->diamond(info.player_diamond);

    // An unusable rate becomes 1, the factor that changes nothing.
    const double rate = std::isfinite(info.exchange_rate) ? info.exchange_rate : 1;
    GameEvent finish(GameEvent::GAME_EVENT, GameEvent::GAME_DIAMIOND_CHANGE_COIN_FINISH_EVENT);
    // Listeners get a plain list, so the order is the contract: diamonds spent, coins gained,
    // rate. MsgGainCoin::fnSetData takes its arguments in the same order.
    finish.m_eventArgs = std::vector<double>{fnDiamonds(), gain, rate};
    dispatchEvent(finish);

    // Reporting is optional and comes last, after the player record and the listeners have been
    // served.
    auto analytics = plat::hasPlatform() ? plat::platform().analytics : nullptr;
    if (analytics && analytics->supported()) {
        analytics->event("Game", "Gain Coin", "Diamonds :" + plat::numberToString(fnDiamonds()));
    }
}

void GainCoinItem::onFail(NetEvent&) {
    // The retry registration stays: the reconnect panel's button sends the exchange again.
}

// The layer holds nothing but result popups, so it is emptied as a whole.
void GainCoinItem::fnRemovePopups() {
    m_spPopup->removeChildren();
}
