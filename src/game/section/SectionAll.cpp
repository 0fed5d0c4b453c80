/*
 * Shows one screen at a time beneath a fixed stack of overlays and drives the work that isn't tied
 * to a screen. A switch starts with a name in m_strCurrentSection; fnSelectSection looks up its
 * row, builds the screen, records the neighbouring names and shows or hides the overlays to match.
 * construct starts with the opening screen, and GAME_OPENING_LOAD_COMPLETE later makes
 * fnInitController create the controllers. The overlays have to exist before the first selection,
 * which uses them without null tests.
 */
#include "section/SectionAll.h"

#include <functional>
#include <map>
#include <optional>

#include "CoinBack/CoinBackController.h"
#include "CoinBack/CoinBackView.h"
#include "Enum/EnumMsg.h"
#include "Enum/EnumSection.h"
#include "GameConfig.h"
#include "Prize/PrizeController.h"
#include "Prize/PrizePanel.h"
#include "Refill/RefillController.h"
#include "Refill/RefillView.h"
#include "SessionManager.h"
#include "Skill/SkillController.h"
#include "Skill/SkillView.h"
#include "event/GameEvent.h"
#include "event/GameMessageEvent.h"
#include "handler/QXZMusicHandler.h"
#include "handler/QXZSoundHandler.h"
#include "handler/QXZVoiceHandler.h"
#include "item/GameTopBar.h"
#include "item/Loading.h"
#include "lib/TxtLangTransfer.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/services/Application.h"
#include "section/SectionBattle.h"
#include "section/SectionConnecting.h"
#include "section/SectionFriends.h"
#include "section/SectionLobby.h"
#include "section/SectionMenu.h"
#include "section/SectionOpening.h"
#include "section/SectionRank.h"
#include "section/SectionSkill.h"
#include "ui/ErrorMessagePanel.h"
#include "ui/GainCoinPanel.h"
#include "ui/GiftPanel.h"
#include "ui/IAPPanel.h"
#include "ui/MessagePanel.h"
#include "ui/ReconnectPanel.h"
#include "ui/SettingPanel.h"
#include "ui/Teach.h"
#include "util/EventManager.h"
#include "util/LocalSaver.h"

namespace {

// Hidden hides the whole top bar; the other two show it and differ in the back button.
enum class Bar { Hidden, NoBack, WithBack };

// One row of the section table; an unset optional leaves that name or overlay as it was.
struct SectionRow {
    // A factory rather than an object, so a screen is built when its row is selected, not when the
    // table is.
    std::function<std::shared_ptr<QXZSectionBase>()> build;
    std::string next;
    // Unset for the opening and the menu. Going from lobby to menu therefore leaves the menu's own
    // name as the previous one, which does no harm because fnPhysicalBack handles the menu before
    // it reads that name.
    std::optional<std::string> previous;
    Bar topBar;
    bool prize;
    bool logo;
    std::optional<bool> settings;
};

// Returns the base type so that the factories of all screens fit the one function signature in
// SectionRow.
template <class T>
std::shared_ptr<QXZSectionBase> make() {
    return plat::create<T>();
}

const std::map<std::string, SectionRow>& sectionTable() {
    using S = EnumSection;
    // Built on the first call and kept, so the iterator and row reference in fnSelectSection stay
    // valid, even through the nested call from fnCheckTeach.
    static const std::map<std::string, SectionRow> table = {
        {S::SECTION_OPENING,
         {make<SectionOpening>, S::SECTION_MENU, std::nullopt, Bar::Hidden, false, false,
          std::nullopt}},
        {S::SECTION_MENU,
         {make<SectionMenu>, S::SECTION_LOBBY, std::nullopt, Bar::NoBack, false, true, true}},
        {S::SECTION_LOBBY,
         {make<SectionLobby>, S::SECTION_CONNECTING, S::SECTION_MENU, Bar::WithBack, true, true,
          true}},
        {S::SECTION_CONNECTING,
         {make<SectionConnecting>, S::SECTION_BATTLE, S::SECTION_LOBBY, Bar::Hidden, false, false,
          false}},
        {S::SECTION_BATTLE,
         {make<SectionBattle>, S::SECTION_CONNECTING, S::SECTION_LOBBY, Bar::Hidden, false, true,
          true}},
        {S::SECTION_FRIENDS,
         {make<SectionFriends>, S::SECTION_FRIENDS, S::SECTION_MENU, Bar::WithBack, false, true,
          true}},
        {S::SECTION_RANK,
         {make<SectionRank>, S::SECTION_RANK, S::SECTION_MENU, Bar::WithBack, false, true, true}},
        {S::SECTION_SKILL,
         {make<SectionSkill>, S::SECTION_SKILL, S::SECTION_MENU, Bar::WithBack, false, true, true}},
    };
    return table;
}

}  // namespace

void SectionAll::construct() {
    // S1: the overlays first, so their bus registrations come before anything else's.
    m_coReconnect = plat::create<ReconnectPanel>();
    m_coMessage = plat::create<MessagePanel>();
    m_coError = plat::create<ErrorMessagePanel>();
    m_coLoading = plat::create<Loading>();
    m_coTopBar = plat::create<GameTopBar>();
    m_coIAP = plat::create<IAPPanel>();
    m_coGainCoin = plat::create<GainCoinPanel>();
    m_mcLogo = plat::platform().art->create("Poker_Logo");
    m_coSetting = plat::create<SettingPanel>();
    m_coPrize = plat::create<PrizePanel>();
    m_coGift = GiftPanel::fnGetInstance();
    const std::pair<plat::DisplayObjectPtr, const char*> names[] = {
        {m_coReconnect, "reconnect"}, {m_coMessage, "message"}, {m_coError, "error"},
        {m_coLoading, "loading"},     {m_coTopBar, "topBar"},   {m_coIAP, "iap"},
        {m_coGainCoin, "gainCoin"},   {m_mcLogo, "logo"},       {m_coSetting, "settings"},
        {m_coPrize, "prize"},         {m_coGift, "gift"}};
    for (const auto& [overlay, name] : names) overlay->setName(name);

    // S2: the base part.
    SectionAllBase::construct();

    // S3: the screen layer and the opening screen.
    m_spSection = plat::create<plat::Container>();
    m_spSection->setName("screens");
    addChild(m_spSection);
    // The opening's row sets visibility on overlays that aren't children yet; S4 adds them
    // afterwards, above the screen layer.
    m_strCurrentSection = EnumSection::SECTION_OPENING;
    fnSelectSection();

    // S4: the overlays in display order, bottom to top.
    for (const plat::DisplayObjectPtr& overlay : std::initializer_list<plat::DisplayObjectPtr>{
             m_mcLogo, m_coTopBar, m_coPrize, m_coGainCoin, m_coSetting, m_coIAP, m_coMessage,
             m_coGift, m_coReconnect, m_coError, m_coLoading}) {
        // Later children lie on top, so the loading overlay covers everything else here and errors
        // cover the reconnect panel.
        addChild(overlay);
    }
    // The opening's row leaves the settings panel alone, so its hidden start has to be set here.
    m_coSetting->setVisible(false);
    m_coTopBar->setVisible(false);
    m_coTopBar->setY(80);
    // The handler belongs to SectionAllBase; the cast gives the listener an object pointer of the
    // same class as the method.
    m_coTopBar->addEventListener(
        GameEvent::GAME_EVENT,
        plat::listener(static_cast<SectionAllBase*>(this), &SectionAllBase::fnGameEventHandler));
    m_coPrize->setY(80);
    m_coPrize->setVisible(false);
    addEventListener(plat::Event::ENTER_FRAME, plat::listener(this, &SectionAll::onEnterFrame));
    EventManager::instance().register_(GameEvent::GAME_OPENING_LOAD_COMPLETE,
                                       plat::bind(this, &SectionAll::fnInitController));
    m_coGift->setY(400);
    // S5: no layout here; the stage's first resize lays everything out.
}

void SectionAll::fnSelectSection() {
    // Lets go of the old screen before the new one is built. An unknown name returns just below
    // with no current screen, while the next and previous names keep their values.
    m_coSection.reset();
    auto row = sectionTable().find(m_strCurrentSection);
    if (row == sectionTable().end()) return;
    const SectionRow& r = row->second;
    auto section = r.build();
    m_strNextSection = r.next;
    if (r.previous) m_strPreviousSection = *r.previous;
    m_coTopBar->setVisible(r.topBar != Bar::Hidden);
    if (r.topBar == Bar::WithBack) m_coTopBar->fnShowBack();
    if (r.topBar == Bar::NoBack) m_coTopBar->fnHideBack();
    m_coPrize->setVisible(r.prize);
    m_mcLogo->setVisible(r.logo);
    if (r.settings) m_coSetting->setVisible(*r.settings);
    // On the first run the lobby takes the menu's place; the menu is dropped unshown.
    if (m_strCurrentSection == EnumSection::SECTION_MENU && fnCheckTeach()) return;
    if (!section) return;
    attachSection(std::move(section));
}

// Returns true when it has replaced the menu with the lobby, which tells the outer fnSelectSection
// to stop. The nested call can't come back here, because its section name is no longer the menu's.
bool SectionAll::fnCheckTeach() {
    if (!GameConfig::first_sign_in) return false;
    LocalSaver::instance().save("FIRST_SIGN_IN", std::string("FIRST_SIGN_IN"));
    // Cleared in memory as well as marked in the saver, so a later visit to the menu in this run
    // shows the menu.
    GameConfig::first_sign_in = false;
    m_coTeach = plat::create<Teach>();
    m_coTeach->setName("teach");
    // Added after the overlays, so the teaching panel lies above them.
    addChild(m_coTeach);
    m_coTeach->setX(360 + GameConfig::object_adjuct_position_x);
    m_strCurrentSection = EnumSection::SECTION_LOBBY;
    fnSelectSection();
    return true;
}

void SectionAll::onResize() {
    // The horizontal shift of the layout. The first group starts at the left edge and takes the
    // shift alone; logo and gift panel are placed around x 360. A shift of 40 gives 40 and 400.
    const double x = GameConfig::object_adjuct_position_x;
    for (const plat::DisplayObjectPtr& overlay : std::initializer_list<plat::DisplayObjectPtr>{
             m_coLoading, m_coReconnect, m_coMessage, m_coError, m_coTopBar, m_coIAP, m_coGainCoin,
             m_coPrize, m_coSetting}) {
        overlay->setX(x);
    }
    m_mcLogo->setX(360 + x);
    m_coGift->setX(360 + x);
}

// The battle and the menu have their own answers to the back key; any other screen goes to its
// previous one. From the connecting screen that is the lobby.
void SectionAll::fnPhysicalBack() {
    if (m_strCurrentSection == EnumSection::SECTION_BATTLE) {
        // Ignored during play; after an error the battle screen offers its way out.
        if (auto battle = std::dynamic_pointer_cast<SectionBattle>(m_coSection))
            battle->fnPhysicalBack();
        return;
    }
    if (m_strCurrentSection == EnumSection::SECTION_MENU) {
        GameMessageEvent prompt(GameMessageEvent::MESSAGE_EVENT);
        prompt.m_strMsg = TxtLangTransfer::EXIT_GAME();
        prompt.m_strType = EnumMsg::MSG_TYPE_YES_NO;
        prompt.m_callYesFn = plat::bind(this, &SectionAll::fnLeaveGame);
        EventManager::instance().trigger(prompt);
        return;
    }
    if (m_strPreviousSection.empty()) return;
    fnPreviousSection();
    fnResize();
}

void SectionAll::fnLeaveGame() {
    QXZMusicHandler::fnGetInstance()->fnDestory();
    QXZSoundHandler::fnGetInstance()->fnDestory();
    QXZVoiceHandler::fnGetInstance()->fnDestory();
    // The sound handlers are shut down before the event manager, and the app exits last.
    EventManager::instance().destroy();
    plat::platform().app->exit();
}

void SectionAll::onEnterFrame(plat::Event&) {
    SessionManager::instance().loop();
    // Null until fnInitController has run, while frames already arrive during the opening.
    if (m_prizeController) m_prizeController->loop();
}

void SectionAll::fnInitController(plat::Event&) {
    // Taken off first, so a second load-complete event doesn't create a second set of controllers.
    EventManager::instance().remove(GameEvent::GAME_OPENING_LOAD_COMPLETE,
                                    plat::bind(this, &SectionAll::fnInitController));
    m_prizeController = plat::create<PrizeController>(m_coPrize);
    plat::Event prizeInit("PrizeInit");
    // Triggered after the prize controller exists and before the other controllers are created.
    EventManager::instance().trigger(prizeInit);
    m_coinBackController = plat::create<CoinBackController>(CoinBackView::fnGetInstance());
    m_refillController = plat::create<RefillController>(RefillView::fnGetInstance());
    RefillView::fnGetInstance()->init();
    m_skillController = plat::create<SkillController>(SkillView::fnGetInstance());
    QXZMusicHandler::fnGetInstance()->fnSelectMusic("resource/music/menu.mp3", 0.5);
}
