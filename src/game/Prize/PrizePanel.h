/*
 * Declares the view that the controller drives through IPrizeView, while taps travel the other way
 * as bus events. The open flag ties the two together: it holds back polling and permits claims.
 */
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "Prize/IPrizeView.h"
#include "platform/display/Container.h"

// A forward declaration is enough for the shared pointers below; the full types are needed where
// the objects are created.
class PrizeItem;

namespace plat {
class Clip;
class TouchScroller;
}  // namespace plat

// The prize mailbox's view, an overlay of the switcher shown on the lobby: the treasure box
// with its new-prize badge, and the list of prizes whose OK button claims them all.
class PrizePanel : public plat::Container, public IPrizeView {
  public:
    // With its top at 150 the scroller ends at 1000.
    static constexpr double m_nMaskHeight = 850;
    // Top of the list and the base for the gain popups, so both move together.
    static constexpr double m_nDefaultSpY = 150;

    void construct() override;

    void netError(const std::string& message) override;
    void serverError(const std::string& message) override;
    void showLoading() override;
    void hideLoading() override;
    void alert() override;
    void showList(const std::vector<std::shared_ptr<PrizeInfo>>& list) override;
    void showGain(const Prize& prize) override;
    bool open() const override { return _open; }
    void gained() override;

    const std::shared_ptr<plat::Clip>& box() const { return m_mcBox; }
    const std::shared_ptr<plat::Clip>& base() const { return m_mcBase; }
    // Null until a list with at least one row has been shown.
    const std::shared_ptr<plat::TouchScroller>& scroller() const { return m_coScroll; }
    const std::vector<std::shared_ptr<PrizeItem>>& rows() const { return m_arRows; }
    const std::shared_ptr<plat::Container>& popups() const { return m_spPopup; }

  private:
    void onBoxTap(plat::Event&);
    void onOkTap(plat::Event&);
    void onAdded(plat::Event&);
    void onRemoved(plat::Event&);
    void fnClose();
    void fnRemovePopups();

    bool _open = false;
    bool m_bAdded = false;
    // Unset until the first showList. Its indexes count null entries, so they can differ from
    // those of m_arRows.
    std::optional<std::vector<std::shared_ptr<PrizeInfo>>> m_arList;
    std::shared_ptr<plat::Clip> m_mcBox;
    std::shared_ptr<plat::Clip> m_mcBase;
    std::shared_ptr<plat::Container> m_spRows;
    std::shared_ptr<plat::Container> m_spScroll;
    std::shared_ptr<plat::TouchScroller> m_coScroll;
    std::shared_ptr<plat::Container> m_spPopup;
    std::vector<std::shared_ptr<PrizeItem>> m_arRows;
};
