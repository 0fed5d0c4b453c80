#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Container.h"

class GameTable;
class NetEvent;

namespace plat {
class Clip;
class TextField;
}  // namespace plat

// One row of the lobby's table list: the table's art, names and limits, a cover while the
// player's coins do not fit it, and the open bet that starts a match there.
class TableItemRenderer : public plat::Container {
  public:
    // What a tap does, decided by the last coin check.
    enum class TapResponse { OpenTable, CoinNotEnough, CoinOverMax };

    TableItemRenderer(int32_t id, double minimum, double maximum, double ante);
    void construct() override;

    int32_t m_nIndex() const { return m_nIndex_; }
    void m_nIndex(int32_t id) { m_nIndex_ = id; }
    TapResponse tapResponse() const { return m_tapResponse; }

    // Re-checks the player's coins against the limits ("GAME_COIN_CHANGE_EVENT").
    void fnCheckCoin(plat::Event&);
    void fnDestory();

  private:
    void fnSetTexts();
    void fnApplyCoinState();
    void onTap(plat::Event&);
    void fnOpenTable();
    // The request step of the open bet; the reconnect button runs it again.
    void fnSendOpenBet(plat::Event&);
    void onOpenBet(NetEvent& e);
    void onOpenBetFail(NetEvent& e);
    // The table of this row in the table list, or null when the list has none of this id.
    std::shared_ptr<GameTable> fnFindTable() const;

    int32_t m_nIndex_;
    double m_nMin;
    double m_nMax;
    double m_nBet;
    TapResponse m_tapResponse = TapResponse::OpenTable;
    bool m_bDestroyed = false;

    std::shared_ptr<plat::Clip> m_mcTable;
    plat::DisplayObjectPtr m_mcMask;
};
