/*
 * Shows a paged, sortable list of friends' records once the Facebook flow delivers it. Without a
 * linked Facebook id the screen first offers the login button; otherwise the flow is opened when
 * the screen reaches the stage. Either way the list is announced over the event bus to
 * onRecvFriends, which sets up the pager and chooses the coin order. From then on a sort button
 * refetches m_list through fnChooseOrder and a page button moves within it through fnTurnTo, both
 * ending in fnShowPage.
 */
#include "section/SectionFriends.h"

#include <algorithm>

#include "FB/FacebookConnect.h"
#include "FB/FacebookController.h"
#include "GameConfig.h"
#include "base/ZoButtonState.h"
#include "base/ZoDisableTextField.h"
#include "event/GameEvent.h"
#include "handler/QXZSoundHandler.h"
#include "item/FriendItem.h"
#include "lib/QuenboExpSmall.h"
#include "lib/TxtLangTransfer.h"
#include "model/PlayerInfo.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/ErrorMessagePanel.h"
#include "util/EventManager.h"
#include "util/GameBus.h"
#include "util/ListPager.h"

namespace {

constexpr double kNoteY = 254;
constexpr double kSortY = 316;
// Indexed by the Order value, like kSortArt, kSortNames and m_btnSorts, so RATE = 3 has its button
// at x 540. A change of order in one must be made in the others too.
constexpr double kSortX[] = {15, 190, 365, 540};
constexpr double kRowsY = 388;
constexpr double kRowGap = 10;
constexpr double kIndicatorY = 1154;
constexpr double kBottomY = 1195;
constexpr const char* kSortArt[] = {"Poker_Btn_Friends_Sort_Coin", "Poker_Btn_Friends_Sort_Level",
                                    "Poker_Btn_Friends_Sort_Win", "Poker_Btn_Friends_Sort_Rate"};
constexpr const char* kSortNames[] = {"sortCoin", "sortLevel", "sortWin", "sortRate"};

}  // namespace

void SectionFriends::construct() {
    QXZSectionBase::construct();
    setName("friends");
    m_mcBg = ListPager::fnBackground();
    addChild(m_mcBg);

    m_txtInvite = plat::create<plat::TextField>();
    m_txtInvite->setName("txt_invite");
    plat::TextFormat format;
    format.size = 22;
    format.color = 0xffffff;
    format.align = plat::TextAlign::Center;
    m_txtInvite->setDefaultTextFormat(format);
    m_txtInvite->setWidth(720);
    m_txtInvite->setMultiline(true);
    m_txtInvite->setHeight(60);
    m_txtInvite->setSelectable(false);
    m_txtInvite->setMouseEnabled(false);
    m_txtInvite->setText(TxtLangTransfer::INVITE_FB_FRIEND());
    addChild(m_txtInvite);

    m_spRows = plat::create<plat::Container>();
    m_spRows->setName("rows");
    addChild(m_spRows);

    for (int i = 0; i < 4; ++i) {
        m_btnSorts.push_back(ListPager::fnButton(kSortArt[i], kSortNames[i]));
        addChild(m_btnSorts.back());
        m_btnSorts.back()->addEventListener(plat::MouseEvent::CLICK,
                                            plat::listener(this, &SectionFriends::onSort));
    }
    // The pager fills the members handed to it, so it must build before the loop below adds them
    // as children.
    fnPager().fnBuild();
    m_btnInvite = ListPager::fnButton("Poker_Btn_Friends_Invite", "invite");
    m_btnFacebook = ListPager::fnButton("Poker_Btn_Facebook", "facebook");
    for (const plat::DisplayObjectPtr& part : std::initializer_list<plat::DisplayObjectPtr>{
             m_btnPrevious, m_btnNext, m_coPage, m_mcSlash, m_coPages, m_btnInvite,
             m_btnFacebook}) {
        addChild(part);
    }
    m_btnInvite->addEventListener(plat::MouseEvent::CLICK,
                                  plat::listener(this, &SectionFriends::onInvite));

    auto& bus = EventManager::instance();
    bus.register_(GameEvent::EVENT_FACEBOOK_LOGIN_FAIL,
                  plat::listener(this, &SectionFriends::onLoginEnded));
    bus.register_(GameEvent::EVENT_FACEBOOK_LOGIN_CANCEL,
                  plat::listener(this, &SectionFriends::onLoginEnded));
    bus.register_(GameEvent::EVENT_FACEBOOK_RECV_FRIENDS,
                  plat::listener(this, &SectionFriends::onRecvFriends));

    // A missing player counts as not linked. The button's visibility set here doubles as state:
    // fnAddToStageEventHandler reads it to decide whether to open the Facebook flow by itself.
    const auto& player = GameConfig::game_playerInfo;
    if (!player || !player->fb_id()) {
        m_btnFacebook->setVisible(true);
        m_btnFacebook->addEventListener(plat::MouseEvent::CLICK,
                                        plat::listener(this, &SectionFriends::onFacebook));
        fnShowSortBar(false);
    } else {
        m_btnFacebook->setVisible(false);
    }
    addEventListener(plat::Event::REMOVED_FROM_STAGE,
                     plat::listener(this, &SectionFriends::onRemovedFromStage));
}

void SectionFriends::fnAddToStageEventHandler(plat::Event& e) {
    QXZSectionBase::fnAddToStageEventHandler(e);
    if (m_btnFacebook->visible()) return;  // waits for the button
    if (FacebookConnect::instance().isSupport()) {
        FacebookController::instance()->open();
    } else {
        ErrorMessagePanel::fnPost("facebook unsupport!");
    }
}

void SectionFriends::fnShowSortBar(bool shown) {
    for (const auto& b : m_btnSorts) b->setVisible(shown);
    m_btnInvite->setVisible(shown);
}

void SectionFriends::fnRemoveRegistrations() {
    auto& bus = EventManager::instance();
    bus.remove(GameEvent::EVENT_FACEBOOK_LOGIN_FAIL,
               plat::listener(this, &SectionFriends::onLoginEnded));
    bus.remove(GameEvent::EVENT_FACEBOOK_LOGIN_CANCEL,
               plat::listener(this, &SectionFriends::onLoginEnded));
    bus.remove(GameEvent::EVENT_FACEBOOK_RECV_FRIENDS,
               plat::listener(this, &SectionFriends::onRecvFriends));
}

void SectionFriends::onRemovedFromStage(plat::Event& e) {
    // Passes over an event whose target is another object, so the registrations are dropped for
    // the screen's own removal alone.
    if (e.target() != this) return;
    removeEventListener(plat::Event::REMOVED_FROM_STAGE,
                        plat::listener(this, &SectionFriends::onRemovedFromStage));
    fnRemoveRegistrations();
    GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
}

void SectionFriends::onFacebook(plat::Event&) {
    // Checked before the button is hidden: on an unsupported device it stays up with its listener
    // and can be tapped again.
    if (!FacebookConnect::instance().isSupport()) {
        ErrorMessagePanel::fnPost("facebook unsupport!");
        return;
    }
    m_btnFacebook->setVisible(false);
    m_btnFacebook->removeEventListener(plat::MouseEvent::CLICK,
                                       plat::listener(this, &SectionFriends::onFacebook));
    FacebookController::instance()->open();
}

// Handles both failure and cancel. It restores the button and the listener that onFacebook took
// away, so the player can try again; for a player with a linked id the button can show here for
// the first time.
void SectionFriends::onLoginEnded(plat::Event&) {
    m_btnFacebook->setVisible(true);
    m_btnFacebook->addEventListener(plat::MouseEvent::CLICK,
                                    plat::listener(this, &SectionFriends::onFacebook));
}

// May run more than once in a visit. A new delivery recounts the entries and pages and goes back
// to the first page in coin order.
void SectionFriends::onRecvFriends(plat::Event&) {
    auto flow = FacebookController::instance();
    m_nEntries = flow->friendLength();
    m_nPages = ListPager::fnPageCount(m_nEntries, PAGE_ROWS);
    // Seven entries fit on one page and leave the pager hidden; the eighth brings it up.
    fnPager().fnSetShown(m_nEntries > PAGE_ROWS);
    if (m_nEntries > PAGE_ROWS) {
        // Keeps a second delivery from adding the page listeners again.
        if (!m_bPagesArmed) {
            m_btnPrevious->addEventListener(plat::MouseEvent::CLICK,
                                            plat::listener(this, &SectionFriends::onPrevious));
            m_btnNext->addEventListener(plat::MouseEvent::CLICK,
                                        plat::listener(this, &SectionFriends::onNext));
            m_bPagesArmed = true;
        }
        fnPager().fnSetFigures(m_nPage, m_nPages);
    }
    fnChooseOrder(COIN);
}

void SectionFriends::onSort(plat::Event& e) {
    for (int i = 0; i < 4; ++i) {
        if (e.currentTarget() == m_btnSorts[i].get()) {
            fnChooseOrder(i);
            return;
        }
    }
}

// The chosen button is darkened and disabled so that it can't be chosen twice in a row, the page
// returns to 1, and then the list is fetched. m_list is kept, so turning pages doesn't ask the
// flow again. COIN and an unknown value both take the default case.
void SectionFriends::fnChooseOrder(int order) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    ZoButtonState looks;
    for (int i = 0; i < 4; ++i) {
        if (i == order) {
            looks.fnDisableAndDarkMcState(m_btnSorts[i]);
        } else {
            looks.fnEnableMcState(m_btnSorts[i]);
        }
    }
    m_nPage = 1;
    m_coPage->fnSetValue(m_nPage);
    auto flow = FacebookController::instance();
    switch (order) {
        case LEVEL:
            m_list = flow->friendsByLevel();
            break;
        case WIN:
            m_list = flow->friendsByWin();
            break;
        case RATE:
            m_list = flow->friendsByRate();
            break;
        default:
            m_list = flow->friendsByCoin();
            break;
    }
    fnShowPage();
}

// A light view over the screen's own pager parts, made anew for each call. The call in construct
// has to come first, as it creates those parts.
ListPager SectionFriends::fnPager() {
    return ListPager(m_btnPrevious, m_btnNext, m_coPage, m_mcSlash, m_coPages);
}

void SectionFriends::fnShowPage() {
    ListPager::fnFillRows<FriendItem>(*m_spRows, m_list, m_nPage, PAGE_ROWS, kRowGap);
    // The bar hidden in construct for a player without Facebook appears here with the first list.
    fnShowSortBar(true);
}

// Does no range check itself; the callers keep the page within 1 to m_nPages.
void SectionFriends::fnTurnTo(int page) {
    m_nPage = page;
    m_coPage->fnSetValue(m_nPage);
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSoundPage();
    fnShowPage();
}

void SectionFriends::onNext(plat::Event&) {
    // Before a list has arrived m_nPages is 0 and m_nPage is 1, so the test fails and nothing is
    // drawn.
    if (m_nPage < m_nPages) fnTurnTo(m_nPage + 1);
}

void SectionFriends::onPrevious(plat::Event&) {
    if (m_nPage > 1) fnTurnTo(m_nPage - 1);
}

void SectionFriends::onInvite(plat::Event&) {
    FacebookController::instance()->inviteFriends();
}

// Needs construct to have run, since the parts are used without null checks. With x = 40 the sort
// buttons stand at 55, 230, 405 and 580.
void SectionFriends::fnResize() {
    const double x = GameConfig::object_adjuct_position_x;
    m_mcBg->setX(360 + x);
    m_txtInvite->setPosition(x, kNoteY);
    for (int i = 0; i < 4; ++i) m_btnSorts[i]->setPosition(kSortX[i] + x, kSortY);
    m_spRows->setPosition(x, kRowsY);
    m_btnFacebook->setPosition(160 + x, 560);
    fnPager().fnPlace(x, kIndicatorY, kBottomY);
    m_btnInvite->setPosition(220 + x, kBottomY);
}

void SectionFriends::fnExit() {
    QXZSectionBase::fnExit();
    removeChildren();
}
