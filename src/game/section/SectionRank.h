/*
 * Declares the ranking screen, which holds the whole ranking next to a page number; the reply sets
 * both, the page handlers move the number, and the visible rows are rebuilt from the two.
 */
#pragma once
#include <memory>
#include <vector>

#include "base/QXZSectionBase.h"

class CoinRankInfo;
class NetEvent;
class ListPager;
class QuenboExpSmall;
class RankItem;
namespace plat {
class Clip;
}

// The money ranking: the server's order, six rows a page, with the player's own row and
// place below the list.
class SectionRank : public QXZSectionBase {
  public:
    static constexpr int PAGE_ROWS = 6;

    void construct() override;
    void fnAddToStageEventHandler(plat::Event& e) override;
    void fnResize() override;
    void fnExit() override;
    void fnPause() override { QXZSectionBase::fnPause(); }
    void fnResume() override { QXZSectionBase::fnResume(); }

    // The request step of the retry convention ("/rank/money").
    void fnRequest(plat::Event&);

    int currentPage() const { return m_nPage; }
    int pages() const { return m_nPages; }
    int entries() const { return m_nEntries; }
    const std::shared_ptr<plat::Container>& rows() const { return m_spRows; }
    const std::shared_ptr<RankItem>& selfRow() const { return m_coSelf; }

  private:
    void onReply(NetEvent& e);
    void onNext(plat::Event&);
    void onPrevious(plat::Event&);
    // Returned by value while ListPager is just forward-declared here, so code that calls this
    // needs the full type.
    ListPager fnPager();
    void fnShowPage();
    void fnTurnTo(int page);

    plat::DisplayObjectPtr m_mcBg;
    std::shared_ptr<plat::Container> m_spRows;
    plat::DisplayObjectPtr m_btnPrevious;
    plat::DisplayObjectPtr m_btnNext;
    std::shared_ptr<QuenboExpSmall> m_coPage;
    std::shared_ptr<plat::Clip> m_mcSlash;
    std::shared_ptr<QuenboExpSmall> m_coPages;
    plat::DisplayObjectPtr m_btnHeading;
    // Null until a successful reply has come, which is why the layout tests it first.
    std::shared_ptr<RankItem> m_coSelf;

    // Counted from 1. While m_nPages is still 0, neither page handler moves it.
    int m_nPage = 1;
    int m_nEntries = 0;
    int m_nPages = 0;
    std::vector<std::shared_ptr<CoinRankInfo>> m_ranks;
    // Set just before the first request goes out; fnExit leaves it set.
    bool m_bRequested = false;
};
