#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/display/Container.h"

class QuenboExpSmall;
namespace plat {
class Clip;
}

// The page turning of a list screen: the two arrows and the "page / pages" figures below
// the rows. It works on the screen's own parts, which the screen adds in its own order.
class ListPager {
  public:
    ListPager(plat::DisplayObjectPtr& previous, plat::DisplayObjectPtr& next,
              std::shared_ptr<QuenboExpSmall>& page, std::shared_ptr<plat::Clip>& slash,
              std::shared_ptr<QuenboExpSmall>& pages)
        : m_previous(previous), m_next(next), m_page(page), m_slash(slash), m_pages(pages) {}

    // A button from the art library, named, its texts taking no taps.
    static plat::DisplayObjectPtr fnButton(const char* symbol, const char* name);
    // The screen's background art, named "bg".
    static plat::DisplayObjectPtr fnBackground();
    // The pages that hold the entries, rowsPerPage on each.
    static int fnPageCount(int entries, int rowsPerPage);

    // Fills rows with one Item a record of the given page, rowsPerPage a page, gap apart;
    // missing records leave no gap.
    template <class Item, class Record>
    static void fnFillRows(plat::Container& rows, const std::vector<std::shared_ptr<Record>>& list,
                           int page, int rowsPerPage, double gap) {
        rows.removeChildren();
        const int from = (page - 1) * rowsPerPage;
        const int to = std::min(from + rowsPerPage, static_cast<int>(list.size()));
        double y = 0;
        for (int i = from; i < to; ++i) {
            if (!list[i]) continue;
            auto row = plat::create<Item>(list[i]);
            row->setPosition(360, y);
            y += Item::ROW_HEIGHT + gap;
            rows.addChild(row);
        }
    }

    // Makes the arrows and the figures; the arrows, the page figure and the slash start
    // hidden.
    void fnBuild();
    // The arrows and the three figures shown or hidden together.
    void fnSetShown(bool shown);
    // The figures read page / pages.
    void fnSetFigures(int page, int pages);
    // The figures at indicatorY and the arrows at bottomY, moved right by x.
    void fnPlace(double x, double indicatorY, double bottomY);

  private:
    plat::DisplayObjectPtr& m_previous;
    plat::DisplayObjectPtr& m_next;
    std::shared_ptr<QuenboExpSmall>& m_page;
    std::shared_ptr<plat::Clip>& m_slash;
    std::shared_ptr<QuenboExpSmall>& m_pages;
};
