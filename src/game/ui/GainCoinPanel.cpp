/*
 * Runs the overlay in which the player exchanges diamonds for coins. The bus opens it through
 * fnOpen, which writes the skill figures, builds the offers the first time and hands them the
 * current rate. A finished exchange comes back from an offer as a GAME_EVENT to fnFinish, which
 * shows the result and triggers GAME_SECTION_REFRESH; this panel listens to that event too and
 * rechecks its buttons. The check box state is copied into each offer, and m_bInit tells whether
 * the offers exist yet.
 */
#include "ui/GainCoinPanel.h"

#include <cmath>
#include <vector>

#include "GameConfig.h"
#include "Skill/Model/Skill.h"
#include "base/ZoDisableTextField.h"
#include "event/GameEvent.h"
#include "handler/QXZSoundHandler.h"
#include "item/CheckSelect.h"
#include "item/GainCoinItem.h"
#include "item/MsgGainCoin.h"
#include "lib/MultiLanguagleUISelect.h"
#include "lib/TxtLangTransfer.h"
#include "model/PlayerInfo.h"
#include "platform/core/NumberText.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "util/EventManager.h"

namespace {

// The offers stand at kPanelY + kFirstOfferY + kOfferGap * i, which is 420, 560 and 700.
constexpr double kPanelY = 160;
constexpr double kFirstOfferY = 260;
constexpr double kOfferGap = 140;

// Level and value of one of the player's skills; a missing one reads as 0.
std::pair<double, double> skillOf(std::size_t index) {
    // No player, a list that is too short or an empty entry gives 0 for both figures. A value that
    // is not finite becomes 0 as well, so the texts don't show NaN or infinity.
    const auto& player = GameConfig::game_playerInfo;
    if (!player || index >= player->skills().size() || !player->skills()[index]) return {0, 0};
    const auto& s = *player->skills()[index];
    return {static_cast<double>(s.level), std::isfinite(s.value) ? s.value : 0};
}

void setText(const std::shared_ptr<plat::Container>& parent, const char* name,
             const std::string& text) {
    if (!parent) return;
    ZoDisableTextField::fnSetText(parent->getChildByNameAs<plat::TextField>(name), text);
}

}  // namespace

void GainCoinPanel::construct() {
    Container::construct();
    auto& art = *plat::platform().art;
    m_mcMask = art.create("Poker_Mask_Base");
    m_mcMask->setName("mask");
    m_mcMask->setAlpha(0.5);
    m_mcMask->setX(360);
    addChild(m_mcMask);
    m_mcPanel = art.createAs<plat::Clip>("Poker_Gain_Coin_Panel");
    m_mcPanel->setName("panel");
    m_mcPanel->setPosition(360, kPanelY);
    addChild(m_mcPanel);
    m_coMsg = plat::create<MsgGainCoin>();
    m_coMsg->setPosition(360, kPanelY + 910);
    m_coMsg->setVisible(false);
    addChild(m_coMsg);
    m_coCheck = plat::create<CheckSelect>();
    m_coCheck->setPosition(110, kPanelY + 698);
    addChild(m_coCheck);

    auto close = m_mcPanel->getChildByName("btn_close");
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(close);
    auto iap = m_mcPanel->getChildByNameAs<plat::Container>("btn_iap");
    // The click listener goes on the object that fnMultiLanguageUi returns, not on btn_iap itself.
    // It may be null, so it is tested before each use.
    auto iapButton = iap ? MultiLanguagleUISelect::fnMultiLanguageUi(iap) : nullptr;
    if (iapButton) ZoDisableTextField::fnSetButtonAndDisableAllTextField(iapButton);
    setText(m_mcPanel, "txt_check", TxtLangTransfer::SKIP_GAIN_COIN_CHECK());
    auto skills = m_mcPanel->getChildByNameAs<plat::Container>("txt_gain_coin");
    setText(skills, "txt_skill_explanation_1", TxtLangTransfer::SKILL_03());
    setText(skills, "txt_skill_explanation_2", TxtLangTransfer::SKILL_04());
    setVisible(false);

    if (close) {
        close->addEventListener(plat::MouseEvent::CLICK,
                                plat::listener(this, &GainCoinPanel::fnClose));
    }
    if (iapButton) {
        iapButton->addEventListener(plat::MouseEvent::CLICK,
                                    plat::listener(this, &GainCoinPanel::fnToStore));
    }
    m_coCheck->addEventListener(plat::Event::CHANGE,
                                plat::listener(this, &GainCoinPanel::fnCheckChange));
    auto& bus = EventManager::instance();
    bus.register_(GameEvent::GAME_GAIN_COIN_EVENT, plat::listener(this, &GainCoinPanel::fnOpen));
    bus.register_(GameEvent::GAME_SECTION_REFRESH, plat::listener(this, &GainCoinPanel::fnRefresh));
}

void GainCoinPanel::fnOpen(plat::Event&) {
    setVisible(true);
    auto skills = m_mcPanel->getChildByNameAs<plat::Container>("txt_gain_coin");
    // The index counts from 0, so 2 and 3 belong to the explanations SKILL_03 and SKILL_04 set in
    // construct.
    const auto [chanceLevel, chance] = skillOf(2);
    const auto [multiplierLevel, multiplier] = skillOf(3);
    setText(skills, "txt_1", plat::numberToString(chanceLevel));
    // The chance is kept in tenths of a per cent: a value of 125 is written as 12.5 %.
    setText(skills, "txt_2", plat::numberToString(chance / 10) + " %");
    setText(skills, "txt_3", plat::numberToString(multiplierLevel));
    setText(skills, "txt_4", "x " + plat::numberToString(multiplier));
    // The offers are built at the first opening and kept. The flag must be set before fnCheckItems
    // below, which returns at once without it.
    if (!m_bInit) {
        fnBuildItems();
        m_bInit = true;
    }
    // The rate may have changed with a new sign-in: the figures follow it at each opening.
    const auto& player = GameConfig::game_playerInfo;
    const double rate = player ? player->exchange_rate() : 0;
    for (const auto& item : m_arItem) item->fnSetRate(rate);
    fnCheckItems();
    // Offers that were just built have had no change event from the check box, so its state is
    // copied here.
    for (const auto& item : m_arItem) item->m_bSelected = m_coCheck->m_bSelected;
}

void GainCoinPanel::fnBuildItems() {
    for (std::size_t i = 0; i < m_arItem.size(); ++i) {
        auto item = plat::create<GainCoinItem>(kOffers[i]);
        item->setPosition(360, kPanelY + kFirstOfferY + kOfferGap * static_cast<double>(i));
        item->addEventListener(GameEvent::GAME_EVENT,
                               plat::listener(this, &GainCoinPanel::fnFinish));
        addChild(item);
        m_arItem[i] = item;
    }
}

// Until the first opening m_arItem holds null pointers, and a refresh event can arrive before
// that. The flag keeps the loop off them.
void GainCoinPanel::fnCheckItems() {
    if (!m_bInit) return;
    for (const auto& item : m_arItem) item->fnCheckButtonEnable();
}

void GainCoinPanel::fnRefresh(plat::Event&) {
    fnCheckItems();
}

void GainCoinPanel::fnFinish(plat::Event& e) {
    auto* event = dynamic_cast<GameEvent*>(&e);
    // GAME_EVENT is a general type whose meaning lies in its detail, so other details are passed
    // over.
    if (!event || event->detail() != GameEvent::GAME_DIAMIOND_CHANGE_COIN_FINISH_EVENT) return;
    // The cast gives null when the argument is not a vector of doubles. Three numbers are needed,
    // and a shorter list leaves the strip as it was.
    const auto* args = std::any_cast<std::vector<double>>(&event->m_eventArgs);
    if (!args || args->size() < 3) return;
    m_coMsg->fnSetData((*args)[0], (*args)[1], (*args)[2]);
    m_coMsg->setVisible(true);
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSoundCoin();
    // The bus also brings this event back to fnRefresh, so the offers' buttons are rechecked after
    // the exchange.
    GameEvent refresh(GameEvent::GAME_SECTION_REFRESH);
    EventManager::instance().trigger(refresh);
}

void GainCoinPanel::fnCheckChange(plat::Event&) {
    // A change before the offers exist is not lost: fnOpen copies the state once they are built.
    if (!m_bInit) return;
    for (const auto& item : m_arItem) item->m_bSelected = m_coCheck->m_bSelected;
}

void GainCoinPanel::fnClose(plat::Event&) {
    setVisible(false);
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound003();
}

void GainCoinPanel::fnToStore(plat::Event&) {
    // Hidden before the store is asked for, so the two overlays don't lie on top of each other.
    setVisible(false);
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    GameEvent store(GameEvent::GAME_IAP_EVENT);
    EventManager::instance().trigger(store);
}
