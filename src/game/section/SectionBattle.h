#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/QXZSectionBase.h"
#include "platform/time/Scheduler.h"

class GameTable;
class Marquee;
class NetEvent;
class PlayerModule;
class EnemyModule;
class PlayerActionAll;
class PlayerStatusFooter;
class MsgGameStatus;
class DecisionTiemr;
class ResultPanel;

namespace plat {
class Timer;
}

// The battle screen: one duel from the ante to the result panel. A status machine paced
// by the phase banner's gaps drives both sides, the action bar, the countdown and the two
// betting rounds, and reports each round to the server.
class SectionBattle : public QXZSectionBase {
  public:
    // Who acts next after an action gap, by the turn rule of a betting round.
    enum class Turn { Player, Enemy, Complete };

    // The turn rule: the side behind on the pile acts; on equal piles a side that has not
    // acted yet acts (the opponent first); otherwise the round is complete.
    static Turn fnTurnRule(double playerPile, double enemyPile, const std::string& playerAction,
                           const std::string& enemyAction);
    // First movers: round one by the pick reply's whos_turn (0: the player), round two by
    // the buying reply's (1: the opponent).
    static bool fnPlayerFirstRound1(int32_t whosTurn) { return whosTurn == 0; }
    static bool fnPlayerFirstRound2(int32_t whosTurn) { return whosTurn != 1; }
    // Experience the match gave: within the level the difference, across it the rest of the
    // old level and the new experience; clamped to 32 bits, as marks near 2^31 overflow.
    static int32_t fnExpGained(int32_t levelBefore, int32_t expBefore, int32_t nextExpBefore,
                               int32_t level, int32_t exp);
    void construct() override;

    void fnResize() override;
    void fnPause() override;
    void fnResume() override;
    void fnExit() override;
    // The device's back key: once a match step has shown an error, the leave path.
    void fnPhysicalBack();

    // Read by tests and the switcher.
    const std::string& fnGameStatus() const;
    int32_t fold() const { return m_nFold; }
    const std::vector<std::string>& actionQueue() const { return m_arActionQueue; }
    bool errorShown() const { return m_bErrorShown; }

  private:
    // Game start and the status machine.
    void fnGameStart();
    void fnSetStatus(const std::string& status);
    void onPokerEvent(plat::Event& e);
    void onNetEvent(plat::Event& e);
    void onGameEvent(plat::Event& e);
    void fnStatusGapTime();
    void fnBet();
    void fnDeal();
    void fnPick();
    void fnPickFinish();
    void fnCallDeal();
    void fnBuyingTurn();
    void fnBuyingConfirm();
    void fnOpenCard();
    void onEnemyOpenCardFinish();
    void fnOutcome();
    void fnWinLose(bool win);
    void fnShowResultPanel();
    void fnTimeFinish();
    // Runs a step later, unless the screen has gone by then.
    void fnLater(void (SectionBattle::*step)(), std::int64_t ms);

    // Betting rounds.
    bool fnIsFirstRound() const;
    void fnRoundStart();
    void fnPlayerTurnOrEnemy(bool player);
    void fnPlayerTurn();
    void fnEnemyTurn();
    void fnPlayerRaise(int32_t k);
    void fnPlayerCall();
    void fnPlayerFold();
    void fnEnemyRaise(int32_t n);
    void fnEnemyCall(int32_t n);
    void fnEnemyFold();
    void fnActionGap();
    void onActionGapEnd(plat::Event& e);
    void fnNextTurn();
    void fnReportRound(plat::Event& e);
    void onFirstBet(NetEvent& e);
    void onSecondBet(NetEvent& e);
    void onReportFail(NetEvent& e);
    void fnRemoveReport();
    void fnPlayerCoin(double value);
    void fnError(const std::string& text);
    void onErrorShown(plat::Event& e);

    // Leaving a given-up match.
    void fnLeave();
    void fnSignin(plat::Event& e);
    void onSignin(NetEvent& e);
    void onSigninFail(NetEvent& e);

    std::shared_ptr<GameTable> m_gameTable;
    bool m_bPlayerTurn = false;
    bool m_bPlayerBuyingTurn = false;
    int32_t m_nFold = -1;
    int32_t m_nActionMaxMutiple = 0;
    int32_t m_nPlayerActionMaxSendServer1ST = 0;
    int32_t m_nEnemyActionMaxSendServer1ST = 0;
    int32_t m_nPlayerActionMaxSendServer2ND = 0;
    int32_t m_nEnemyActionMaxSendServer2ND = 0;
    std::vector<std::string> m_arActionQueue;
    // Monotonic milliseconds when the app last went to the background; cleared on resume.
    std::optional<std::int64_t> m_pausePassTime;
    std::shared_ptr<plat::Timer> m_actionGap;
    bool m_bGapPending = false;
    bool m_bReporting = false;
    bool m_bErrorShown = false;
    bool m_bLeaving = false;
    bool m_bExited = false;
    std::vector<plat::TimeoutId> m_arDelays;

    plat::DisplayObjectPtr m_mcBg;
    std::shared_ptr<Marquee> m_coMarquee;
    std::shared_ptr<PlayerActionAll> m_coPlayerActionAll;
    std::shared_ptr<EnemyModule> m_coEnemyModule;
    std::shared_ptr<PlayerModule> m_coPlayerModule;
    std::shared_ptr<MsgGameStatus> m_coMsgGameStatus;
    std::shared_ptr<DecisionTiemr> m_coDecisionTimer;
    std::shared_ptr<PlayerStatusFooter> m_coFooter;
    plat::DisplayObjectPtr m_mcMask;
    std::shared_ptr<ResultPanel> m_coResultPanel;
};
