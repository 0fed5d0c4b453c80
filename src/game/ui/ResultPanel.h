#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Container.h"

namespace plat {
class Clip;
class Event;
class TextField;
}  // namespace plat
class DecisionTiemr;
class DoubleView;
class LevelUpPanel;
class ResultPanelCoin;
class ResultPanelExp;
class ResultPanelExpBar;
class ZoButtonState;

// The end of one match: the coins won or lost, the experience bar filling in steps with
// level-ups, the commission line of a win and the ways on (lobby, other, again, double-up).
// Built hidden with the battle screen; shown once the match is settled.
class ResultPanel : public plat::Container {
  public:
    void construct() override;
    ~ResultPanel() override;

    // nCoin is the match's winlose (negative when lost), nAddExp the experience gained,
    // nLevel the level after the match, nRewardCoin and nRewardDiamond the rewards of a
    // level reached. nNextExp is not used.
    void fnDisplayPanel(double nCoin, int32_t nAddExp, int32_t nLevel, int32_t nNextExp,
                        double nRewardCoin, int32_t nRewardDiamond);
    // Reach the panel's countdown and, while it shows, the double-up view's.
    void fnPause();
    void fnResume();
    // Stops everything the panel started; the battle screen calls it on exit.
    void fnDestory();

    // The commission line's text for a win commission skill value (0.07 gives "7").
    static std::string fnCommissionText(double skillValue);

    // Parts, read by the tests and the battle screen.
    std::shared_ptr<plat::Clip> m_mcPanel;
    plat::DisplayObjectPtr m_mcLobby;
    plat::DisplayObjectPtr m_mcOther;
    plat::DisplayObjectPtr m_mcAgain;
    plat::DisplayObjectPtr m_mcDouble;
    std::shared_ptr<ResultPanelCoin> m_mcCoin;
    std::shared_ptr<ResultPanelExp> m_mcExp;
    std::shared_ptr<ResultPanelExpBar> m_coExpBar;
    std::shared_ptr<plat::TextField> m_txtSyetemCommissionMsg;
    std::shared_ptr<DecisionTiemr> m_coDecisionTime;
    plat::DisplayObjectPtr m_mcMask;
    std::shared_ptr<LevelUpPanel> m_coLevelUp;
    std::shared_ptr<DoubleView> m_coDoublePanel;

  private:
    void fnGameEventHandler(plat::Event& e);
    void fnButtonCheck();
    void fnAgainHandler(plat::Event&);
    void fnOtherHandler(plat::Event&);
    void fnLobbyHandler(plat::Event&);
    void fnDoubleHandler(plat::Event&);
    void fnAgain();
    void fnLeaveTable();
    void fnPleaseExitTable();
    void fnLeave(const char* detail);
    bool fnCoinsInsideLimits() const;
    void fnDarken(const plat::DisplayObjectPtr& button);
    void fnLight(const plat::DisplayObjectPtr& button);

    std::shared_ptr<ZoButtonState> m_buttonState;
    int32_t m_nLevel = 0;
    double m_nRewardCoind = 0;
    int32_t m_nRewardDiamond = 0;
    double m_nDoubleBet = 0;
    bool m_bDestroyed = false;
    bool m_bLeaving = false;
};
