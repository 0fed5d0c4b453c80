/*
 * Draws a table's row in the lobby and carries a tap on it through to a new match. Each coin check
 * stores a tap response and sets the cover to match; onTap acts on that stored answer without
 * checking again. An allowed tap runs fnOpenTable and fnSendOpenBet, and the reply comes back in
 * onOpenBet, which stores the record in GameConfig and dispatches the event for the next section.
 * The row listens on the shared event bus, so fnDestory must be called when its owner lets it go.
 */
#include "item/TableItemRenderer.h"

#include <cmath>
#include <limits>
#include <string>

#include "Enum/EnumMsg.h"
#include "GameConfig.h"
#include "Protocol.h"
#include "SessionManager.h"
#include "event/GameEvent.h"
#include "event/GameMessageEvent.h"
#include "handler/QXZSoundHandler.h"
#include "handler/YesNoPanelHandler.h"
#include "item/OpenBetReply.h"
#include "lib/CoinValueTransfer.h"
#include "lib/DisplayLanguage.h"
#include "lib/TxtLangTransfer.h"
#include "lib/net/NetEvent.h"
#include "model/GameTable.h"
#include "model/OpenBetInfo.h"
#include "model/PlayerInfo.h"
#include "platform/core/NumberText.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/services/AnalyticsService.h"
#include "util/EventManager.h"
#include "util/SessionToken.h"

namespace {

constexpr double kArtX = 360;  // the art is centred in the 720-unit column

double playerCoins() {
    // NaN makes both comparisons in fnApplyCoinState false, so the row counts as open while there
    // is no player info.
    return GameConfig::game_playerInfo ? GameConfig::game_playerInfo->coin()
                                       : std::numeric_limits<double>::quiet_NaN();
}

std::string amountText(double value) {
    if (DisplayLanguage::fnIsChinese()) return CoinValueTransfer::fnCoinValueTransferUnitTW(value);
    // Outside Chinese, units start at a million: 1500000 becomes "1.5M", while 50000 stays written
    // out as "50,000".
    return value >= 1000000 ? CoinValueTransfer::fnCoinValueTransferUnit(value)
                            : CoinValueTransfer::fnCoinValueTransferTS(value);
}

void setText(const plat::ClipPtr& art, const char* name, const std::string& text) {
    if (auto field = art->getChildByNameAs<plat::TextField>(name)) {
        field->setSelectable(false);
        field->setText(text);
    }
}

void showFrame(const plat::ClipPtr& art, const char* name, int frame, bool visible) {
    if (auto clip = art->getChildByNameAs<plat::Clip>(name)) {
        clip->gotoAndStop(frame);
        clip->setVisible(visible);
    }
}

}  // namespace

TableItemRenderer::TableItemRenderer(int32_t id, double minimum, double maximum, double ante)
    : m_nIndex_(id), m_nMin(minimum), m_nMax(maximum), m_nBet(ante) {}

void TableItemRenderer::construct() {
    Container::construct();
    setName("table_" + std::to_string(m_nIndex_));
    m_mcTable = plat::platform().art->createAs<plat::Clip>("Lobby_Table");
    m_mcTable->setName("art");
    m_mcTable->setX(kArtX);
    // The table id doubles as the frame number of the art and of both city clips. They are set
    // only here, so a later change through m_nIndex does not redraw them.
    m_mcTable->gotoAndStop(m_nIndex_);
    addChild(m_mcTable);
    const bool chinese = DisplayLanguage::fnIsChinese();
    showFrame(m_mcTable, "city_TW", m_nIndex_, chinese);
    showFrame(m_mcTable, "city_EN", m_nIndex_, !chinese);
    m_mcMask = m_mcTable->getChildByName("table_mask");
    fnSetTexts();

    // One tap listener; what it does is swapped by every coin check.
    addEventListener(plat::MouseEvent::CLICK, plat::listener(this, &TableItemRenderer::onTap));
    // The event registered next reports only later changes, so the first check is made by hand to
    // give the row its cover and tap response.
    fnApplyCoinState();
    EventManager::instance().register_(GameEvent::GAME_COIN_CHANGE_EVENT,
                                       plat::listener(this, &TableItemRenderer::fnCheckCoin));
}

void TableItemRenderer::fnSetTexts() {
    setText(m_mcTable, "txt_min", TxtLangTransfer::MIN_LIMIT() + amountText(m_nMin));
    setText(m_mcTable, "txt_max", TxtLangTransfer::MAX_LIMIT() + amountText(m_nMax));
    setText(m_mcTable, "txt_bet", TxtLangTransfer::BASE_BET() + amountText(m_nBet));
}

void TableItemRenderer::fnCheckCoin(plat::Event&) {
    fnApplyCoinState();
}

void TableItemRenderer::fnApplyCoinState() {
    const double coins = playerCoins();
    // Both limits belong to the allowed range: with 1000 and 5000, exactly 1000 or 5000 coins open
    // the table, while 999 and 5001 do not.
    if (coins < m_nMin) {
        m_tapResponse = TapResponse::CoinNotEnough;
    } else if (coins > m_nMax) {
        m_tapResponse = TapResponse::CoinOverMax;
    } else {
        m_tapResponse = TapResponse::OpenTable;
    }
    if (m_mcMask) m_mcMask->setVisible(m_tapResponse != TapResponse::OpenTable);
}

void TableItemRenderer::onTap(plat::Event&) {
    switch (m_tapResponse) {
        case TapResponse::CoinNotEnough:
            YesNoPanelHandler::fnCoinNotEnough();
            return;
        case TapResponse::CoinOverMax: {
            GameMessageEvent message(GameMessageEvent::MESSAGE_EVENT);
            message.m_strMsg = TxtLangTransfer::COIN_OVER_MAX_LIMIT();
            message.m_strType = EnumMsg::MSG_TYPE_OK;
            EventManager::instance().trigger(message);
            return;
        }
        case TapResponse::OpenTable:
            fnOpenTable();
            return;
    }
}

void TableItemRenderer::fnOpenTable() {
    // Without a table of this id the tap ends here, before the screen view is reported and the
    // sound plays.
    if (!fnFindTable()) return;
    if (plat::hasPlatform()) {
        auto analytics = plat::platform().analytics;
        if (analytics && analytics->supported())
            analytics->screenView(plat::numberToString(m_nBet));
    }
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    GameConfig::bAgain = false;
    GameConfig::bOther = false;
    // fnSendOpenBet is also the reconnect listener and so takes an event; the direct call passes
    // an empty one, which it ignores.
    plat::Event none("");
    fnSendOpenBet(none);
}

void TableItemRenderer::fnSendOpenBet(plat::Event&) {
    // Looked up again instead of being handed over, because a reconnect can come well after the
    // tap, when the list may have changed or the row has been destroyed.
    auto table = fnFindTable();
    if (!table || m_bDestroyed) return;
    auto& bus = EventManager::instance();
    GameEvent loading(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    bus.trigger(loading);
    // Lets a reconnect repeat this whole step while the reply is outstanding. onOpenBet takes the
    // listener off again, whatever the result.
    bus.register_(GameEvent::GAME_RECONNECT_EVENT,
                  plat::listener(this, &TableItemRenderer::fnSendOpenBet));
    // Set with each request, not with the grant, so a refused bet leaves this table selected as
    // well.
    GameConfig::game_table = table;
    const std::string token = SessionToken::fnOfPlayer();
    SessionManager::instance().request(
        Protocol::GAME_OPEN_BET,
        NetParams{{"token", token}, {"table_id", table->id}, {"assign", ""}, {"exclude", ""}},
        plat::bind(this, &TableItemRenderer::onOpenBet),
        plat::bind(this, &TableItemRenderer::onOpenBetFail));
}

void TableItemRenderer::onOpenBet(NetEvent& e) {
    auto& bus = EventManager::instance();
    GameEvent hide(GameEvent::GAME_LOADING_HIDE_EVENT);
    // Hiding the loading display and dropping the reconnect listener come before the checks below,
    // so a refusal or a destroyed row can't leave them behind.
    bus.trigger(hide);
    bus.remove(GameEvent::GAME_RECONNECT_EVENT,
               plat::listener(this, &TableItemRenderer::fnSendOpenBet));
    // The lobby has gone: the match is not played.
    if (m_bDestroyed) return;
    switch (e.result) {
        // The server's refusals get the same answers as the local coin check: -6 the panel for too
        // few coins, -7 the message for too many. They can still occur after a local check that
        // passed, as that one relies on the coins known to the client.
        case -6:
            YesNoPanelHandler::fnCoinNotEnough();
            return;
        case -7: {
            GameMessageEvent message(GameMessageEvent::MESSAGE_EVENT);
            message.m_strMsg = TxtLangTransfer::COIN_OVER_MAX_LIMIT();
            message.m_strType = EnumMsg::MSG_TYPE_OK;
            bus.trigger(message);
            return;
        }
        default: {
            // The cards become indexes of the battle screen's row: a hand that doesn't fit
            // is refused here, before the match starts.
            auto info = OpenBetReply::fnRead(e);
            // fnRead has already posted the error, so null needs no message here.
            if (!info) return;
            // The record has to be in place before the event goes out, since a listener may read
            // it while dispatchEvent is still running.
            GameConfig::game_openBetInfo = info;
            GameEvent next(GameEvent::GAME_EVENT, GameEvent::GAME_NEXT_SECTION_EVENT, true);
            dispatchEvent(next);
            return;
        }
    }
}

void TableItemRenderer::onOpenBetFail(NetEvent& e) {
    // The reconnect listener stays registered after a failure, so the next GAME_RECONNECT_EVENT
    // sends the request again.
    plat::trace("open bet failed: " + e.type());
}

std::shared_ptr<GameTable> TableItemRenderer::fnFindTable() const {
    const auto& list = GameConfig::game_tableList;
    if (!list) return nullptr;
    // Ids run 1, 2, 3...: the table of id n sits at position n - 1.
    const auto place = static_cast<std::size_t>(m_nIndex_) - 1;
    if (m_nIndex_ >= 1 && place < list->size() && (*list)[place] &&
        (*list)[place]->id == m_nIndex_) {
        return (*list)[place];
    }
    // Covers lists that don't follow that order: with ids {2, 5}, id 5 gives place 4, which is out
    // of range, and this search finds it at position 1.
    for (const auto& table : *list) {
        if (table && table->id == m_nIndex_) return table;
    }
    return nullptr;
}

void TableItemRenderer::fnDestory() {
    // Removing the listeners doesn't recall a request already sent; the flag makes onOpenBet stop
    // before it starts a match and fnSendOpenBet return without sending.
    m_bDestroyed = true;
    auto& bus = EventManager::instance();
    bus.remove(GameEvent::GAME_COIN_CHANGE_EVENT,
               plat::listener(this, &TableItemRenderer::fnCheckCoin));
    bus.remove(GameEvent::GAME_RECONNECT_EVENT,
               plat::listener(this, &TableItemRenderer::fnSendOpenBet));
}
