/*
 * Shows the money ranking one page at a time. The first time the screen is put on the stage it
 * sends a request; a successful reply fills m_ranks, sets the page count, draws page one and
 * builds the player's own row. Turning a page redraws from m_ranks without asking the server
 * again. The request step registers itself for the reconnect event, and both the reply and leaving
 * the screen take that registration back.
 */
#include "section/SectionRank.h"

#include <algorithm>

#include "GameConfig.h"
#include "Protocol.h"
#include "SessionManager.h"
#include "base/ZoButtonState.h"
#include "base/ZoDisableTextField.h"
#include "event/GameEvent.h"
#include "handler/QXZSoundHandler.h"
#include "item/RankItem.h"
#include "lib/QuenboExpSmall.h"
#include "lib/net/NetEvent.h"
#include "model/CoinRankInfo.h"
#include "model/CoinRankInfoList.h"
#include "model/PlayerInfo.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "ui/ErrorMessagePanel.h"
#include "util/EventManager.h"
#include "util/GameBus.h"
#include "util/ListPager.h"
#include "util/SessionToken.h"

namespace {

constexpr double kHeadingY = 262;
constexpr double kRowsY = 336;
constexpr double kRowGap = 10;
constexpr double kSelfY = 1000;
constexpr double kIndicatorY = 1142;
constexpr double kBottomY = 1195;

}  // namespace

void SectionRank::construct() {
    QXZSectionBase::construct();
    setName("rank");
    m_mcBg = ListPager::fnBackground();
    addChild(m_mcBg);
    m_spRows = plat::create<plat::Container>();
    m_spRows->setName("rows");
    addChild(m_spRows);
    // The pager is a short-lived wrapper around the five indicator members, so fnBuild has to come
    // before the loop below, which adds those members to the screen.
    fnPager().fnBuild();
    m_btnHeading = ListPager::fnButton("Poker_Btn_Friends_Sort_Coin", "heading");
    for (const plat::DisplayObjectPtr& part : std::initializer_list<plat::DisplayObjectPtr>{
             m_btnHeading, m_btnPrevious, m_btnNext, m_coPage, m_mcSlash, m_coPages}) {
        addChild(part);
    }
}

void SectionRank::fnAddToStageEventHandler(plat::Event& e) {
    QXZSectionBase::fnAddToStageEventHandler(e);
    // Coming back onto the stage sends nothing new. The flag is tested here and not in fnRequest,
    // so a reconnect can still repeat the call.
    if (m_bRequested) return;
    m_bRequested = true;
    plat::Event start("start");
    fnRequest(start);
}

void SectionRank::fnRequest(plat::Event&) {
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                       plat::listener(this, &SectionRank::fnRequest));
    GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    SessionManager::instance().request(Protocol::MONEY_RANK,
                                       {{"token", SessionToken::fnOfPlayer()}},
                                       plat::bind(this, &SectionRank::onReply));
}

void SectionRank::onReply(NetEvent& e) {
    // Done before the result is looked at, so a refused reply also ends the retry and hides the
    // loading display.
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &SectionRank::fnRequest));
    GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
    const CoinRankInfoList list(JsonValue(e.text()));
    if (list.result != 1) {
        ErrorMessagePanel::fnPost("onSignin " + std::to_string(list.result));
        return;
    }
    m_ranks = list.ranks;
    m_nEntries = static_cast<int>(m_ranks.size());
    m_nPages = ListPager::fnPageCount(m_nEntries, PAGE_ROWS);
    // Six entries fit on one page and leave the arrows without listeners; seven is the first count
    // that brings in the pager.
    if (m_nEntries > PAGE_ROWS) {
        fnPager().fnSetShown(true);
        m_btnPrevious->addEventListener(plat::MouseEvent::CLICK,
                                        plat::listener(this, &SectionRank::onPrevious));
        m_btnNext->addEventListener(plat::MouseEvent::CLICK,
                                    plat::listener(this, &SectionRank::onNext));
        fnPager().fnSetFigures(1, m_nPages);
    }
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    ZoButtonState().fnDisableAndDarkMcState(m_btnHeading);
    m_nPage = 1;
    fnShowPage();

    // Without player info the row keeps the default fields of CoinRankInfo. The place comes from
    // the reply, so it does not depend on finding the player in m_ranks.
    auto own = std::make_shared<CoinRankInfo>();
    if (const auto& player = GameConfig::game_playerInfo) {
        own->coin = player->coin();
        own->name = player->nickname();
        own->fb_id = player->fb_id();
    }
    own->rank = list.self_rank;
    if (m_coSelf) removeChild(m_coSelf);
    m_coSelf = plat::create<RankItem>(own, true);
    addChild(m_coSelf);
    // The own row has just been made and gets its position from this call.
    fnResize();
}

ListPager SectionRank::fnPager() {
    return ListPager(m_btnPrevious, m_btnNext, m_coPage, m_mcSlash, m_coPages);
}

void SectionRank::fnShowPage() {
    ListPager::fnFillRows<RankItem>(*m_spRows, m_ranks, m_nPage, PAGE_ROWS, kRowGap);
    m_btnHeading->setVisible(true);
}

// Does no range check: onNext and onPrevious keep the page within 1 to m_nPages. m_nPage is set
// first because fnShowPage fills the rows from it.
void SectionRank::fnTurnTo(int page) {
    m_nPage = page;
    m_coPage->fnSetValue(m_nPage);
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSoundPage();
    fnShowPage();
}

void SectionRank::onNext(plat::Event&) {
    if (m_nPage < m_nPages) fnTurnTo(m_nPage + 1);
}

void SectionRank::onPrevious(plat::Event&) {
    if (m_nPage > 1) fnTurnTo(m_nPage - 1);
}

void SectionRank::fnResize() {
    const double x = GameConfig::object_adjuct_position_x;
    m_mcBg->setX(360 + x);
    // Centred on 360 + x: with a width of 200 and x at 40, the left edge is 300 and the middle
    // 400.
    m_btnHeading->setPosition(360 - m_btnHeading->width() / 2 + x, kHeadingY);
    m_spRows->setPosition(x, kRowsY);
    if (m_coSelf) m_coSelf->setPosition(360 + x, kSelfY);
    fnPager().fnPlace(x, kIndicatorY, kBottomY);
}

void SectionRank::fnExit() {
    QXZSectionBase::fnExit();
    // Without this, a reconnect could send the request again for a screen that has been left.
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &SectionRank::fnRequest));
    removeChildren();
}
