#pragma once
#include <memory>
#include <vector>

#include "platform/display/Container.h"

class GameTable;
class TableItemRenderer;

namespace plat {
class TouchScroller;
}

// The lobby's list of tables: the ones the player's coins fit, with one richer and one
// poorer neighbour, stacked in a touch-scrolled viewport below the top bar.
class TableList : public plat::Container {
  public:
    static constexpr double kListTop = 240;
    static constexpr double kGap = 10;
    static constexpr double kViewWidth = 720;
    static constexpr double kViewHeight = 1020;

    void construct() override;

    // Empties the rows and builds them anew from the table list and the player's coins.
    void fnInitTable();
    void fnDestory();

    // The tables to show, top to bottom: the richer neighbour, the fitting tables from the
    // richest down, the poorer neighbour. Neighbours are the tables beside the fitting ones
    // in the list; when no table fits, the first table stands in for them.
    static std::vector<std::shared_ptr<GameTable>> fnSelectTables(
        const std::vector<std::shared_ptr<GameTable>>& tables, double coins);

    const std::vector<std::shared_ptr<TableItemRenderer>>& rows() const { return m_arItem; }
    // Null while the table list is empty.
    const std::shared_ptr<plat::TouchScroller>& scroller() const { return m_spScrollArea; }

  private:
    std::shared_ptr<plat::Container> m_spRows;
    std::shared_ptr<plat::TouchScroller> m_spScrollArea;
    std::vector<std::shared_ptr<TableItemRenderer>> m_arItem;
};
