#pragma once
#include <array>
#include <memory>
#include <string>

#include "Skill/ISkillView.h"
#include "platform/display/Container.h"

class SkillBase;

namespace plat {
class TouchScroller;
}

// The skills screen's single view: the seven rows in a touch-scrolled list. The rows are
// made once for the run and refilled at each opening.
class SkillView : public plat::Container, public ISkillView {
    struct Token {};

  public:
    static constexpr int kRows = 7;
    static constexpr double kRowHeight = 200;
    static constexpr double kViewportHeight = 1030;
    static constexpr double kViewportTop = 250;

    explicit SkillView(Token) {}
    void construct() override;

    static std::shared_ptr<SkillView> fnGetInstance();
    // Drops the single view, so that a test starts a fresh run.
    static void fnResetForTest();

    void init();
    void destory();

    void netError(const std::string& message) override;
    void serverError(const std::string& message) override;
    void showLoading() override;
    void hideLoading() override;
    void showIndexError() override;
    void showCoinNotEnought() override;
    void showDiamondNotEnought() override;
    void showArrivedTopLevel() override;
    void showRaiseSuccess(const SkillRaise& raise) override;
    bool isOpen() const override { return m_coScroll != nullptr; }

    const std::shared_ptr<SkillBase>& row(int index) const {
        return m_arRows[static_cast<std::size_t>(index)];
    }
    const std::shared_ptr<plat::TouchScroller>& scroller() const { return m_coScroll; }

  private:
    std::array<std::shared_ptr<SkillBase>, kRows> m_arRows;
    std::shared_ptr<plat::Container> m_spContent;
    std::shared_ptr<plat::TouchScroller> m_coScroll;
    double m_nKeptScroll = 0;
};
