#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.h"

class ActionMsg;
class BetCoin;
class CardResult;
class EnemyPorkerAll;

namespace plat {
class Event;
class TextField;
class Timer;
}  // namespace plat

// The opponent's side of the table. The server sends only a cap per betting round and the
// number of cards exchanged; this module draws the opponent's timing, folds, calls and
// raises within that cap.
class EnemyModule : public plat::Container {
  public:
    void construct() override;
    ~EnemyModule() override;

    // The pile total of the match, ante included. A value above 0 is added to it.
    double m_nCoin() const { return m_nCoinTotal; }
    void m_nCoin(double amount);
    const std::string& m_strAction() const { return m_strActionWord; }
    // The battle screen empties it when a betting round starts.
    void m_strAction(std::string word) { m_strActionWord = std::move(word); }
    bool m_bBuyingConfirm() const { return m_bBuyingConfirmed; }

    // The units the opponent put in during the current betting round, ante not counted.
    int32_t m_nActionMaxMutiple = 0;

    void fnSetName(const std::string& name, int32_t level);
    void fnGameStart();
    void fnDeal(const std::vector<int32_t>& cards);
    void fnPickCardFinish();
    // One betting turn: after a random delay below the round's seconds, exactly one of
    // "POKER_ENEMY_FOLD_EVENT", "POKER_ENEMY_CALL_EVENT", "POKER_ENEMY_RAISE_EVENT".
    void fnEnemyDecision(int32_t enemyUnits, int32_t playerUnits, int32_t cap, double seconds);
    void fnAction(const std::string& word);
    void fnHideDecision();
    // The exchange turn: after a random delay below the table's exchange time the row
    // runs its exchange.
    void fnBuying();
    void fnOpenCard();
    void fnShowCardResult();
    void fnPause();
    void fnResume();
    void fnDestory();

    // The delay of a turn of the given seconds: a pick of 1000, 2000, ... ms below them.
    static int64_t fnDecisionDelay(double seconds);

    const std::shared_ptr<EnemyPorkerAll>& row() const { return m_porkerAll; }
    const std::shared_ptr<BetCoin>& pile() const { return m_betCoin; }
    const plat::DisplayObjectPtr& turnSign() const { return m_mcEnemyTurn; }
    const std::shared_ptr<ActionMsg>& actionSign() const { return m_actionMsg; }
    const std::shared_ptr<CardResult>& cardResult() const { return m_cardResult; }
    std::shared_ptr<plat::TextField> nameField(const std::string& name) const;
    bool turnTimerRunning() const;

  private:
    enum class Turn { None, Bet, Buying };

    void fnStartTurnTimer(int64_t delayMs, Turn turn);
    void onTurnTimer(plat::Event& e);
    void fnDecide();
    void fnBuyingNow();
    void fnSend(const char* detail, int32_t units, bool withUnits);
    void fnDropTimer();

    double m_nCoinTotal = 0;
    std::string m_strActionWord;
    bool m_bBuyingConfirmed = false;
    int32_t m_nEnemyCanBetMaxMultiple = 0;
    int32_t m_nMinMutiple = 0;
    int32_t m_nMaxMultiple = 0;
    int32_t m_nPlayerMultiple = 0;
    Turn m_turn = Turn::None;  // the turn the timer waits for; None once it has fired
    std::shared_ptr<plat::Timer> m_turnTimer;
    std::shared_ptr<plat::Container> m_mcName;
    std::shared_ptr<EnemyPorkerAll> m_porkerAll;
    std::shared_ptr<BetCoin> m_betCoin;
    plat::DisplayObjectPtr m_mcEnemyTurn;
    std::shared_ptr<ActionMsg> m_actionMsg;
    std::shared_ptr<CardResult> m_cardResult;
};
