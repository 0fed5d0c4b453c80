/*
 * Declares the menu screen with its boxes, layers and panel as shared pointers that construct
 * fills and the accessors hand out by const reference; before construct they are null.
 */
#pragma once
#include <memory>

#include "base/QXZSectionBase.h"

// Forward declarations are enough here because the classes appear only as shared_ptr targets.
class MenuBank;
class MenuBattle;
class MenuCoinBack;
class MenuFriends;
class MenuRank;
class MenuSkill;
class UnCompletePanel;

// The hub screen: the battle, friends, rank and skills boxes lead to their screens; the
// bank and coin-back boxes show their features in place. Built anew on every visit.
class SectionMenu : public QXZSectionBase {
  public:
    ~SectionMenu() override;
    void construct() override;

    void fnResize() override;
    void fnExit() override;

    const std::shared_ptr<MenuBattle>& battle() const { return m_coBattle; }
    const std::shared_ptr<MenuBank>& bank() const { return m_coBank; }
    const std::shared_ptr<MenuCoinBack>& coinBack() const { return m_coCoinBack; }
    const std::shared_ptr<plat::Container>& lowerLayer() const { return m_spLower; }
    const std::shared_ptr<plat::Container>& upperLayer() const { return m_spUpper; }
    const std::shared_ptr<UnCompletePanel>& unComplete() const { return m_coUnComplete; }

  private:
    void fnRatePrompt();
    // section is a name from EnumSection and becomes the event's argument.
    void fnNext(const char* section);
    void onBattle(plat::Event&);
    void onFriends(plat::Event&);
    void onSkill(plat::Event&);
    void onRank(plat::Event&);
    void onCoinBack(plat::Event&);
    void onBank(plat::Event&);

    // Tells the destructor that fnExit has already destroyed the panel.
    bool m_bExited = false;
    plat::DisplayObjectPtr m_mcBg;
    std::shared_ptr<MenuFriends> m_coFriends;
    std::shared_ptr<MenuRank> m_coRank;
    std::shared_ptr<MenuSkill> m_coSkill;
    std::shared_ptr<MenuBattle> m_coBattle;
    std::shared_ptr<MenuCoinBack> m_coCoinBack;
    // Lies beneath the bank box; the coin-back box is put here when the bank is tapped.
    std::shared_ptr<plat::Container> m_spLower;
    std::shared_ptr<MenuBank> m_coBank;
    std::shared_ptr<plat::Container> m_spUpper;
    std::shared_ptr<UnCompletePanel> m_coUnComplete;
};
