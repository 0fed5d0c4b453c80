/*
 * Lays out the menu's boxes and turns taps into section changes. The battle, friends, skill and
 * rank handlers play a sound and pass a section name to fnNext, which dispatches it as a
 * next-section event. The bank and coin-back handlers change no section: they move the coin-back
 * box between two layers, one below and one above the bank box, so that the tapped box lies on
 * top. construct ends with a possible rating question, and m_coUnComplete has to be destroyed by
 * fnExit or, failing that, by the destructor.
 */
#include "section/SectionMenu.h"

#include <string>

#include "Enum/EnumLocalSave.h"
#include "Enum/EnumMsg.h"
#include "Enum/EnumSection.h"
#include "GameConfig.h"
#include "event/GameEvent.h"
#include "event/GameMessageEvent.h"
#include "handler/QXZSoundHandler.h"
#include "lib/TxtLangTransfer.h"
#include "menu/MenuBank.h"
#include "menu/MenuBattle.h"
#include "menu/MenuCoinBack.h"
#include "menu/MenuFriends.h"
#include "menu/MenuRank.h"
#include "menu/MenuSkill.h"
#include "model/PlayerInfo.h"
#include "model/PlayerRecord.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MouseEvent.h"
#include "ui/UnCompletePanel.h"
#include "util/EventManager.h"
#include "util/LocalSaver.h"
#include "util/Rating.h"

namespace {

// Places in the design column, before the horizontal offset.
constexpr double kTopRowY = 265;
constexpr double kBattleY = 515;
constexpr double kBottomRowY = 835;

}  // namespace

// Does nothing after fnExit, which has destroyed the panel already, or when construct never made
// one.
SectionMenu::~SectionMenu() {
    // Dropped unseen on the first run: what the panel started stops with the screen.
    if (!m_bExited && m_coUnComplete) m_coUnComplete->fnDestory();
}

// The order of the addChild calls is the drawing order, bottom to top: lower layer, bank box,
// upper layer, then the panel over everything. The coin-back box starts as a child of the screen
// itself and enters a layer with the first tap.
void SectionMenu::construct() {
    QXZSectionBase::construct();
    setName("menu");
    m_mcBg = plat::platform().art->create("Poker_Menu_Bg");
    m_mcBg->setName("bg");
    addChild(m_mcBg);
    m_coFriends = plat::create<MenuFriends>();
    addChild(m_coFriends);
    m_coRank = plat::create<MenuRank>();
    addChild(m_coRank);
    m_coSkill = plat::create<MenuSkill>();
    addChild(m_coSkill);
    m_coBattle = plat::create<MenuBattle>();
    addChild(m_coBattle);
    m_coCoinBack = plat::create<MenuCoinBack>();
    addChild(m_coCoinBack);
    m_spLower = plat::create<plat::Container>();
    m_spLower->setName("lowerLayer");
    addChild(m_spLower);
    m_coBank = plat::create<MenuBank>();
    addChild(m_coBank);
    m_spUpper = plat::create<plat::Container>();
    m_spUpper->setName("upperLayer");
    addChild(m_spUpper);
    m_coUnComplete = plat::create<UnCompletePanel>();
    m_coUnComplete->setName("unComplete");
    addChild(m_coUnComplete);

    // Without player data the panel exists but is not displayed.
    if (const auto& player = GameConfig::game_playerInfo) {
        m_coUnComplete->fnDisplay(player->uncomplete_winlose(), player->reward_coin(),
                                  player->reward_diamond());
    }

    m_coFriends->addEventListener(plat::MouseEvent::CLICK,
                                  plat::listener(this, &SectionMenu::onFriends));
    m_coBattle->addEventListener(plat::MouseEvent::CLICK,
                                 plat::listener(this, &SectionMenu::onBattle));
    m_coSkill->addEventListener(plat::MouseEvent::CLICK,
                                plat::listener(this, &SectionMenu::onSkill));
    m_coCoinBack->addEventListener(plat::MouseEvent::CLICK,
                                   plat::listener(this, &SectionMenu::onCoinBack));
    m_coBank->addEventListener(plat::MouseEvent::CLICK, plat::listener(this, &SectionMenu::onBank));
    m_coRank->addEventListener(plat::MouseEvent::CLICK, plat::listener(this, &SectionMenu::onRank));

    fnRatePrompt();
}

// Asks for a rating from the third win on: with win = 2 nothing happens, with win = 3 the prompt
// is sent. A missing record counts as too few wins.
void SectionMenu::fnRatePrompt() {
    const auto& record = GameConfig::game_playerRecord();
    if (!record || record->win < 3) return;
    auto& store = LocalSaver::instance();
    if (store.getValue(EnumLocalSave::APP_RATE)) return;
    // Stored before the answer: the question comes once, whatever the answer.
    store.save(EnumLocalSave::APP_RATE, true);
    GameMessageEvent prompt(GameMessageEvent::MESSAGE_EVENT);
    prompt.m_strMsg = TxtLangTransfer::GIVE_RATE();
    prompt.m_strType = EnumMsg::MSG_TYPE_YES_NO;
    // Owned by no screen: the menu may be gone when the answer comes.
    prompt.m_callYesFn = GameMessageEvent::Fn::fn([] { Rating::openRatePage(GameConfig::APP_ID); });
    EventManager::instance().trigger(prompt);
}

// The name is copied into a std::string, the form in which SectionLobby sets m_eventArgs too.
void SectionMenu::fnNext(const char* section) {
    GameEvent next(GameEvent::GAME_EVENT, GameEvent::GAME_NEXT_SECTION_EVENT);
    next.m_eventArgs = std::string(section);
    dispatchEvent(next);
}

void SectionMenu::onBattle(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    fnNext(EnumSection::SECTION_LOBBY);
}

void SectionMenu::onFriends(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    fnNext(EnumSection::SECTION_FRIENDS);
}

void SectionMenu::onSkill(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    fnNext(EnumSection::SECTION_SKILL);
}

void SectionMenu::onRank(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    fnNext(EnumSection::SECTION_RANK);
}

void SectionMenu::onCoinBack(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    // The box tapped last is drawn on top.
    m_spUpper->addChild(m_coCoinBack);
}

// Adding the box to a layer takes it out of its former parent, so it is drawn once. In the lower
// layer it falls behind the bank box, which stays a direct child of the screen.
void SectionMenu::onBank(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    m_spLower->addChild(m_coCoinBack);
}

void SectionMenu::fnResize() {
    const double x = GameConfig::object_adjuct_position_x;
    m_mcBg->setX(360 + x);
    m_coFriends->setPosition(20 + x, kTopRowY);
    m_coRank->setPosition(255 + x, kTopRowY);
    m_coSkill->setPosition(490 + x, kTopRowY);
    m_coBattle->setPosition(20 + x, kBattleY);
    m_coBank->setPosition(20 + x, kBottomRowY);
    // The layers sit at the origin, so the coin-back box keeps its place in either.
    m_coCoinBack->setPosition(365 + x, kBottomRowY);
    m_coUnComplete->setX(x);
}

void SectionMenu::fnExit() {
    QXZSectionBase::fnExit();
    // Set so that the destructor doesn't destroy the panel a second time.
    m_bExited = true;
    m_coUnComplete->fnDestory();
    removeChildren();
}
