#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/time/Scheduler.h"

namespace plat {
class Clip;
class Event;
class Rect;
class TextField;
class Timer;
}  // namespace plat
class DecisionTiemr;
class DoubleConfigs;
class DoubleController;
class DoublePlayerStatusFooter;
class DoubleResult;
class MsgGameStatus;
class NetEvent;
class Poker;
class QuenboCoin;
class ZoButtonState;

// The double-up after a won match: the winnings staked once on the colour, suit or joker of
// a card the server draws, the pot counted to its final amount and the last eight cards.
class DoubleView : public plat::Container {
  public:
    void construct() override;
    ~DoubleView() override;

    void fnDisplayPanel(double nBet, int32_t nWin, int32_t nLose);
    void fnPause();
    void fnResume();
    // Stops what the view started: once its screen is gone nothing of it runs on.
    void fnDestory();

    // The stored history: card indexes joined by ":", oldest first. None for a text that
    // does not parse or names a card outside the deck; an empty list for an empty text.
    static std::optional<std::vector<int32_t>> fnParseRecord(const std::string& text);
    // The cards of the deck in a stored text that does not parse, in their order: the
    // history keeps what it can.
    static std::vector<int32_t> fnSalvageRecord(const std::string& text);
    // The history after a drawn card: the newest eight, oldest first.
    static std::string fnAppendRecord(std::vector<int32_t> cards, int32_t card);
    // The pot count's step from the stake to the final amount: a hundredth of the difference,
    // halves upward, at least one coin either way.
    static double fnTickFor(double stake, double finalCoin);

    int32_t m_nBetOption = 1;
    double m_nBet = 0;
    double m_nCurrentCoin = 0;
    double m_nFinalCoin = 0;
    double m_nAddTickCoin = 0;
    std::shared_ptr<DoubleConfigs> _configs;
    std::shared_ptr<DoubleResult> _result;

    std::shared_ptr<plat::Clip> m_mc;
    std::shared_ptr<QuenboCoin> m_coCoin;
    std::shared_ptr<MsgGameStatus> m_coGameStatus;
    std::shared_ptr<plat::Container> m_spCard;
    std::shared_ptr<Poker> m_mcPoker;
    std::shared_ptr<plat::Container> m_spRecord;
    std::shared_ptr<DecisionTiemr> m_coDecisionTime;
    std::shared_ptr<DoublePlayerStatusFooter> m_coFooter;
    std::vector<plat::DisplayObjectPtr> m_arOptions;  // by option number - 1
    std::shared_ptr<plat::TextField> m_txtResult;

  private:
    void fnRequestConfig(plat::Event&);
    void onConfig(NetEvent& e);
    void fnSendBet(plat::Event&);
    void onBet(NetEvent& e);
    void fnOptionHandler(plat::Event& e);
    void fnTimeHandler(plat::Event& e);
    void fnChoose(int32_t option);
    void fnSetOptions(bool lit);
    void fnDrawRecord();
    std::vector<int32_t> fnReadRecord();

    void fnStakeOut();
    void fnOptionsOn();
    void fnShowCard();
    void fnStartCount();
    void fnCountTick(plat::Event&);
    void fnBounceBack();
    void fnWinningsIn();
    void fnRecordSlid();
    void fnFinish();
    void fnLater(void (DoubleView::*step)(), std::int64_t ms);
    void fnStopReconnect();

    std::shared_ptr<DoubleController> _control;
    std::shared_ptr<plat::Timer> m_timer;
    std::shared_ptr<plat::Rect> m_spRecordMask;
    std::shared_ptr<ZoButtonState> m_buttonState;
    std::vector<plat::TimeoutId> m_arLater;
    bool m_bChosen = false;  // one choice: the time-out and the taps both check it
    bool m_bWin = false;
    bool m_bFinished = false;
    bool m_bDestroyed = false;
};
