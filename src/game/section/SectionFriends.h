#pragma once
#include <memory>
#include <vector>

#include "base/QXZSectionBase.h"

class FacebookFriend;
class ListPager;
class QuenboExpSmall;
namespace plat {
class Clip;
class TextField;
}  // namespace plat

// The friends screen: the player and the Facebook friends with their game records, seven
// rows a page in one of four orders, and the invitation through the share sheet. Its list
// is the Facebook flow's, which outlives the screen.
class SectionFriends : public QXZSectionBase {
  public:
    static constexpr int PAGE_ROWS = 7;
    enum Order { COIN = 0, LEVEL, WIN, RATE };

    void construct() override;
    void fnAddToStageEventHandler(plat::Event& e) override;
    void fnResize() override;
    void fnExit() override;
    void fnPause() override { QXZSectionBase::fnPause(); }
    void fnResume() override { QXZSectionBase::fnResume(); }

    int currentPage() const { return m_nPage; }
    int pages() const { return m_nPages; }
    int entries() const { return m_nEntries; }
    const std::shared_ptr<plat::Container>& rows() const { return m_spRows; }

  private:
    void onRemovedFromStage(plat::Event&);
    void onLoginEnded(plat::Event&);
    void onRecvFriends(plat::Event&);
    void onFacebook(plat::Event&);
    void onSort(plat::Event& e);
    void onNext(plat::Event&);
    void onPrevious(plat::Event&);
    void onInvite(plat::Event&);
    void fnChooseOrder(int order);
    ListPager fnPager();
    void fnShowPage();
    void fnTurnTo(int page);
    void fnShowSortBar(bool shown);
    void fnRemoveRegistrations();

    plat::DisplayObjectPtr m_mcBg;
    plat::DisplayObjectPtr m_btnFacebook;
    std::shared_ptr<plat::TextField> m_txtInvite;
    std::shared_ptr<plat::Container> m_spRows;
    plat::DisplayObjectPtr m_btnPrevious;
    plat::DisplayObjectPtr m_btnNext;
    std::shared_ptr<QuenboExpSmall> m_coPage;
    std::shared_ptr<plat::Clip> m_mcSlash;
    std::shared_ptr<QuenboExpSmall> m_coPages;
    plat::DisplayObjectPtr m_btnInvite;
    std::vector<plat::DisplayObjectPtr> m_btnSorts;  // coin, level, win, rate

    int m_nPage = 1;
    int m_nEntries = 0;
    int m_nPages = 0;
    std::vector<std::shared_ptr<FacebookFriend>> m_list;
    bool m_bPagesArmed = false;
};
