/*
 * Declares the owner of the global overlays and of the controllers created at the end of start-up.
 * The overlays are created in construct and kept; the screen beneath them changes through
 * fnSelectSection, which works on inherited section names.
 */
#pragma once
#include <memory>
#include <string>

#include "base/SectionAllBase.h"

// Forward declarations are enough for the shared_ptr members; code that creates or calls these
// objects needs their own headers.
class ReconnectPanel;
class MessagePanel;
class ErrorMessagePanel;
class Loading;
class GameTopBar;
class IAPPanel;
class GainCoinPanel;
class SettingPanel;
class PrizePanel;
class GiftPanel;
class Teach;
class PrizeController;
class CoinBackController;
class RefillController;
class SkillController;

// The screen switcher: the section table, the global overlays above the screen, the
// per-frame loop, the back key, leaving the app and the end of start-up.
class SectionAll : public SectionAllBase {
  public:
    void construct() override;

    // Set m_strCurrentSection before the call; the method takes its target from there.
    void fnSelectSection() override;
    void fnPhysicalBack();
    void onResize();

    // For tests and the harness.
    const std::shared_ptr<GameTopBar>& topBar() const { return m_coTopBar; }
    // Null unless the first-run path through the menu was taken.
    const std::shared_ptr<Teach>& teach() const { return m_coTeach; }
    const std::shared_ptr<PrizeController>& prizeController() const { return m_prizeController; }
    const std::shared_ptr<CoinBackController>& coinBackController() const {
        return m_coinBackController;
    }
    const std::shared_ptr<RefillController>& refillController() const { return m_refillController; }
    const std::shared_ptr<SkillController>& skillController() const { return m_skillController; }

  private:
    void onEnterFrame(plat::Event&);
    // Runs on GAME_OPENING_LOAD_COMPLETE and removes its own registration.
    void fnInitController(plat::Event&);
    bool fnCheckTeach();
    void fnLeaveGame();

    std::shared_ptr<ReconnectPanel> m_coReconnect;
    std::shared_ptr<MessagePanel> m_coMessage;
    std::shared_ptr<ErrorMessagePanel> m_coError;
    std::shared_ptr<Loading> m_coLoading;
    std::shared_ptr<GameTopBar> m_coTopBar;
    std::shared_ptr<IAPPanel> m_coIAP;
    std::shared_ptr<GainCoinPanel> m_coGainCoin;
    std::shared_ptr<plat::DisplayObject> m_mcLogo;
    std::shared_ptr<SettingPanel> m_coSetting;
    std::shared_ptr<PrizePanel> m_coPrize;
    std::shared_ptr<GiftPanel> m_coGift;
    std::shared_ptr<Teach> m_coTeach;

    // All four controllers are null until fnInitController, so test them before use.
    std::shared_ptr<PrizeController> m_prizeController;
    std::shared_ptr<CoinBackController> m_coinBackController;
    std::shared_ptr<RefillController> m_refillController;
    std::shared_ptr<SkillController> m_skillController;
};
