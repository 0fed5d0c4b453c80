/*
 * Draws the mailbox and turns taps into bus events for the controller, which answers through the
 * IPrizeView methods. Arrival on the stage sends the init event, and removal sends the destroy
 * event. A tap on the box asks for the list and opens the panel; OK starts the claims, and each
 * claimed prize comes back as showGain followed by showList until gained() schedules the closing.
 * m_arList holds the list last shown, and both the OK handler and showGain depend on it.
 */
#include "Prize/PrizePanel.h"

#include <cmath>

#include "GameConfig.h"
#include "Prize/Model/Prize.h"
#include "Prize/Model/PrizeInfo.h"
#include "Prize/PrizeController.h"
#include "Prize/PrizeItem.h"
#include "base/ZoDisableTextField.h"
#include "event/GameEvent.h"
#include "handler/QXZSoundHandler.h"
#include "lib/ResultPanelCoin.h"
#include "model/PlayerInfo.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TouchScroller.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenService.h"
#include "util/EventManager.h"
#include "util/GameBus.h"

void PrizePanel::construct() {
    Container::construct();
    auto& art = *plat::platform().art;
    m_mcBox = art.createAs<plat::Clip>("Poker_Prize_Treasure_Box");
    m_mcBox->setName("box");
    m_mcBox->setPosition(610, 1020);
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_mcBox);
    m_mcBox->setVisible(false);
    if (auto badge = m_mcBox->getChildByName("new_prize")) badge->setVisible(false);
    addChild(m_mcBox);

    m_mcBase = art.createAs<plat::Clip>("Poker_Prize_Base");
    m_mcBase->setName("base");
    m_mcBase->setX(360);
    m_mcBase->setVisible(false);
    addChild(m_mcBase);
    auto ok = m_mcBase->getChildByName("btn_ok");
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(ok);

    // The rows container gets no parent here; showList puts it into the scroller when the first
    // row exists.
    m_spRows = plat::create<plat::Container>();
    m_spRows->setName("rows");
    m_spScroll = plat::create<plat::Container>();
    m_spScroll->setName("scrollLayer");
    m_spScroll->setVisible(false);
    addChild(m_spScroll);
    m_spPopup = plat::create<plat::Container>();
    m_spPopup->setName("popups");
    // This layer is added last, above the list and the button, and takes no input so that taps
    // reach them.
    m_spPopup->setMouseEnabled(false);
    m_spPopup->setMouseChildren(false);
    addChild(m_spPopup);

    m_mcBox->addEventListener(plat::MouseEvent::CLICK, plat::listener(this, &PrizePanel::onBoxTap));
    if (ok)
        ok->addEventListener(plat::MouseEvent::CLICK, plat::listener(this, &PrizePanel::onOkTap));
    addEventListener(plat::Event::ADDED_TO_STAGE, plat::listener(this, &PrizePanel::onAdded));
    addEventListener(plat::Event::REMOVED_FROM_STAGE, plat::listener(this, &PrizePanel::onRemoved));
}

void PrizePanel::onAdded(plat::Event&) {
    if (m_bAdded) return;
    m_bAdded = true;
    GameBus::fnTrigger(PrizeController::EVENT_PRIZE_INIT);
}

void PrizePanel::onRemoved(plat::Event&) {
    GameBus::fnTrigger(PrizeController::EVENT_PRIZE_DESTORY);
}

// The text is dropped; the controller has already hidden the loading display when it reports
// either kind of error.
void PrizePanel::netError(const std::string&) {}

void PrizePanel::serverError(const std::string&) {}

void PrizePanel::showLoading() {
    GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
}

void PrizePanel::hideLoading() {
    GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
}

// Repeated polls may call this again without further effect; the box then stays visible until
// gained().
void PrizePanel::alert() {
    m_mcBox->setVisible(true);
    if (auto badge = m_mcBox->getChildByName("new_prize")) badge->setVisible(true);
}

void PrizePanel::onBoxTap(plat::Event&) {
    // The event has to go out while _open is still false, because the controller ignores a show
    // request from an open view.
    GameBus::fnTrigger(PrizeController::EVENT_PRIZE_SHOW);
    m_mcBase->setVisible(true);
    m_spScroll->setVisible(true);
    _open = true;
}

void PrizePanel::onOkTap(plat::Event&) {
    // Also closes when no list has arrived yet. The gain event that follows then finds the view
    // closed and does nothing.
    if (!m_arList || m_arList->empty()) fnClose();
    GameBus::fnTrigger(PrizeController::EVENT_PRIZE_GAIN);
}

void PrizePanel::fnClose() {
    // Lets the controller's loop poll again and the next show event be answered.
    _open = false;
    m_mcBase->setVisible(false);
    m_spScroll->setVisible(false);
    GameBus::fnTrigger(PrizeController::EVENT_PRIZE_HIDE);
}

void PrizePanel::gained() {
    m_mcBox->setVisible(false);
    if (auto badge = m_mcBox->getChildByName("new_prize")) badge->setVisible(false);
    GameBus::fnTrigger(GameEvent::GAME_SECTION_REFRESH);
    // The panel stays open for two more seconds, leaving time to see the last gain; an OK tap on
    // the emptied list closes it sooner.
    plat::platform().scheduler->setTimeout(plat::bind(this, &PrizePanel::fnClose), 2000);
}

void PrizePanel::showList(const std::vector<std::shared_ptr<PrizeInfo>>& list) {
    m_spRows->removeChildren();
    m_arRows.clear();
    // Copies the vector, so entries the controller erases later remain here until the next call.
    // Null entries are copied too but get no row.
    m_arList = list;
    double y = 0;
    for (const auto& prize : list) {
        if (!prize) continue;
        auto row = plat::create<PrizeItem>(prize->id, prize->create_date, prize->item_id,
                                           prize->amount, prize->friend_);
        row->setPosition(360, y);
        // Advances only for rows really made, so three prizes stand at 0, 100 and 200 with no gap
        // for a null entry.
        y += PrizeItem::kRowHeight;
        m_spRows->addChild(row);
        m_arRows.push_back(row);
    }
    // An empty list has already cleared the old rows above, and needs no scroller.
    if (m_arRows.empty()) return;
    // Made once; later lists refill the same rows container inside it.
    if (!m_coScroll) {
        m_coScroll = plat::create<plat::TouchScroller>(720, m_nMaskHeight);
        m_coScroll->setName("scroll");
        m_coScroll->setY(m_nDefaultSpY);
        m_coScroll->content()->addChild(m_spRows);
        m_spScroll->addChild(m_coScroll);
    }
    m_coScroll->scrollTo(0);
}

void PrizePanel::showGain(const Prize& prize) {
    // Stays 0 when the prize is not in the list, which puts the popup at the first row.
    std::size_t position = 0;
    if (m_arList) {
        for (std::size_t i = 0; i < m_arList->size(); ++i) {
            if ((*m_arList)[i] && (*m_arList)[i]->id == prize.prize_id) {
                position = i;
                break;
            }
        }
    }
    const auto& player = GameConfig::game_playerInfo;
    // The balance is NaN unless the reply supplies it; the gain is then 0 and the player's coins
    // stay untouched.
    const bool known = std::isfinite(prize.player_coin);
    // The gain is the rise in balance, 300 for a reply of 800 over 500 coins, so it must be taken
    // before the player's coins are overwritten below.
    const double gain = known && player ? prize.player_coin - player->coin() : 0;
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSoundCoin();
    // Index 3 starts at 150 + 300 = 450 and rises to 250. From index 10 on there is no popup, but
    // the sound and the new balances still follow.
    if (position < 10) {
        auto popup = plat::create<ResultPanelCoin>();
        popup->setName("popup");
        popup->fnSetValue(gain, true, false);
        const double y = m_nDefaultSpY + 100 * static_cast<double>(position);
        popup->setPosition(200, y);
        m_spPopup->addChild(popup);
        plat::platform().tweens->to(popup, 1000, {{"y", y - 200}, {"alpha", 0}}, "linear", 2000,
                                    plat::bind(this, &PrizePanel::fnRemovePopups));
    }
    if (known && player) player->coin(prize.player_coin);
    // A prize with diamonds changes the diamonds too, or the top bar stays behind the server.
    if (player && std::isfinite(prize.player_diamond)) player->diamond(prize.player_diamond);
}

void PrizePanel::fnRemovePopups() {
    m_spPopup->removeChildren();
}
