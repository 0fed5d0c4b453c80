/*
 * Picks the tables around the player's coins and stacks a row for each in a scrolling viewport.
 * fnSelectTables is a pure function of list and coins; fnInitTable takes the old rows down, asks
 * it for the tables, then builds new rows and a new scroller. The m_spRows container survives each
 * rebuild and moves into the new scroller.
 */
#include "ui/TableList.h"

#include <algorithm>
#include <limits>

#include "GameConfig.h"
#include "item/TableItemRenderer.h"
#include "model/GameTable.h"
#include "model/PlayerInfo.h"
#include "platform/display/TouchScroller.h"

void TableList::construct() {
    Container::construct();
    setName("tableList");
    m_spRows = plat::create<plat::Container>();
    m_spRows->setName("rows");
}

std::vector<std::shared_ptr<GameTable>> TableList::fnSelectTables(
    const std::vector<std::shared_ptr<GameTable>>& tables, double coins) {
    if (tables.empty()) return {};
    // Positions in the list, so a neighbour is found beside its table whatever the ids.
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const auto& t = tables[i];
        if (t && t->limit_min <= coins && coins <= t->limit_max) shown.push_back(i);
    }
    // With no fit, position 0 stands in and the step below adds position 1, so the result is the
    // second table above the first.
    if (shown.empty()) shown.push_back(0);
    // Taking the last fit as the richest relies on a list that ascends by limits. With five tables
    // and fits at 1 and 2, the order becomes 3, 2, 1, 0.
    const std::size_t richest = shown.back();
    const std::size_t poorest = shown.front();
    if (richest + 1 < tables.size()) shown.push_back(richest + 1);
    std::reverse(shown.begin(), shown.end());
    if (poorest > 0) shown.push_back(poorest - 1);

    std::vector<std::shared_ptr<GameTable>> out;
    for (std::size_t i : shown) {
        // Null entries are dropped only here, so that they still count as positions above.
        if (tables[i]) out.push_back(tables[i]);
    }
    return out;
}

void TableList::fnInitTable() {
    // Goes before the clear below, because it walks m_arItem to shut the rows down.
    fnDestory();
    m_spRows->removeChildren();
    m_arItem.clear();
    if (m_spScrollArea) {
        removeChild(m_spScrollArea);
        m_spScrollArea.reset();
    }
    const auto& list = GameConfig::game_tableList;
    if (!list || list->empty()) return;
    const double coins = GameConfig::game_playerInfo ? GameConfig::game_playerInfo->coin()
                                                     : std::numeric_limits<double>::quiet_NaN();
    double y = 0;
    for (const auto& table : fnSelectTables(*list, coins)) {
        auto row = plat::create<TableItemRenderer>(table->id, table->limit_min, table->limit_max,
                                                   table->bet);
        row->setY(y);
        y += row->height() + kGap;
        m_spRows->addChild(row);
        m_arItem.push_back(row);
    }

    // The rows scroll vertically inside a viewport below the top bar.
    m_spScrollArea = plat::create<plat::TouchScroller>(kViewWidth, kViewHeight);
    m_spScrollArea->setName("scrollArea");
    m_spScrollArea->setPosition(0, kListTop);
    m_spScrollArea->content()->addChild(m_spRows);
    addChild(m_spScrollArea);
}

void TableList::fnDestory() {
    for (const auto& row : m_arItem) row->fnDestory();
}
