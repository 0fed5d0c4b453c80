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

namespace {

constexpr double kHeadingY = 262;
constexpr double kRowsY = 336;
constexpr double kRowGap = 10;
constexpr double kSelfY = 1000;
constexpr double kIndicatorY = 1142;
constexpr double kBottomY = 1195;

void triggerBus(const char* name) {
    GameEvent e(name);
    EventManager::instance().trigger(e);
}

plat::DisplayObjectPtr button(const char* symbol, const char* name) {
    auto b = plat::platform().art->create(symbol);
    b->setName(name);
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(b);
    return b;
}

}  // namespace

void SectionRank::construct() {
    QXZSectionBase::construct();
    setName("rank");
    auto& art = *plat::platform().art;
    m_mcBg = art.create("Poker_Friends_Bg");
    m_mcBg->setName("bg");
    addChild(m_mcBg);
    m_spRows = plat::create<plat::Container>();
    m_spRows->setName("rows");
    addChild(m_spRows);
    m_btnPrevious = button("Poker_Btn_Friends_Arrow_Left", "previous");
    m_btnNext = button("Poker_Btn_Friends_Arrow_Right", "next");
    m_btnHeading = button("Poker_Btn_Friends_Sort_Coin", "heading");
    m_coPage = plat::create<QuenboExpSmall>();
    m_coPage->setName("page");
    m_mcSlash = art.createAs<plat::Clip>(QuenboExpSmall::GLYPH_CLASS);
    m_mcSlash->setName("slash");
    m_mcSlash->gotoAndStop(13);
    m_coPages = plat::create<QuenboExpSmall>();
    m_coPages->setName("pages");
    for (const plat::DisplayObjectPtr& part : std::initializer_list<plat::DisplayObjectPtr>{
             m_btnHeading, m_btnPrevious, m_btnNext, m_coPage, m_mcSlash, m_coPages}) {
        addChild(part);
    }
    m_btnPrevious->setVisible(false);
    m_btnNext->setVisible(false);
    m_mcSlash->setVisible(false);
    m_coPage->setVisible(false);
}

void SectionRank::fnAddToStageEventHandler(plat::Event& e) {
    QXZSectionBase::fnAddToStageEventHandler(e);
    if (m_bRequested) return;
    m_bRequested = true;
    plat::Event start("start");
    fnRequest(start);
}

void SectionRank::fnRequest(plat::Event&) {
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                       plat::listener(this, &SectionRank::fnRequest));
    triggerBus(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    const auto& player = GameConfig::game_playerInfo;
    SessionManager::instance().request(
        Protocol::MONEY_RANK, {{"token", player ? player->token().value_or("") : std::string()}},
        plat::bind(this, &SectionRank::onReply));
}

void SectionRank::onReply(NetEvent& e) {
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &SectionRank::fnRequest));
    triggerBus(GameEvent::GAME_LOADING_HIDE_EVENT);
    const CoinRankInfoList list(JsonValue(e.text()));
    if (list.result != 1) {
        ErrorMessagePanel::fnPost("onSignin " + std::to_string(list.result));
        return;
    }
    m_ranks = list.ranks;
    m_nEntries = static_cast<int>(m_ranks.size());
    m_nPages = (m_nEntries + PAGE_ROWS - 1) / PAGE_ROWS;
    if (m_nEntries > PAGE_ROWS) {
        m_btnPrevious->setVisible(true);
        m_btnNext->setVisible(true);
        m_btnPrevious->addEventListener(plat::MouseEvent::CLICK,
                                        plat::listener(this, &SectionRank::onPrevious));
        m_btnNext->addEventListener(plat::MouseEvent::CLICK,
                                    plat::listener(this, &SectionRank::onNext));
        m_coPage->fnSetValue(1);
        m_coPages->fnSetValue2(m_nPages);
        m_coPage->setVisible(true);
        m_mcSlash->setVisible(true);
        m_coPages->setVisible(true);
    }
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    ZoButtonState().fnDisableAndDarkMcState(m_btnHeading);
    m_nPage = 1;
    fnShowPage();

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
    fnResize();
}

void SectionRank::fnShowPage() {
    m_spRows->removeChildren();
    const int from = (m_nPage - 1) * PAGE_ROWS;
    const int to = std::min(from + PAGE_ROWS, m_nEntries);
    double y = 0;
    for (int i = from; i < to; ++i) {
        if (!m_ranks[i]) continue;
        auto row = plat::create<RankItem>(m_ranks[i]);
        row->setPosition(360, y);
        y += RankItem::ROW_HEIGHT + kRowGap;
        m_spRows->addChild(row);
    }
    m_btnHeading->setVisible(true);
}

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
    m_btnHeading->setPosition(360 - m_btnHeading->width() / 2 + x, kHeadingY);
    m_spRows->setPosition(x, kRowsY);
    if (m_coSelf) m_coSelf->setPosition(360 + x, kSelfY);
    m_coPage->setPosition(350 + x, kIndicatorY);
    m_mcSlash->setPosition(352 + x, kIndicatorY);
    m_coPages->setPosition(372 + x, kIndicatorY);
    m_btnPrevious->setPosition(20 + x, kBottomY);
    m_btnNext->setPosition(610 + x, kBottomY);
}

void SectionRank::fnExit() {
    QXZSectionBase::fnExit();
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &SectionRank::fnRequest));
    removeChildren();
}
