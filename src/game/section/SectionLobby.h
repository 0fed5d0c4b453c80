#pragma once
#include <memory>

#include "base/QXZSectionBase.h"

class TableList;

// The lobby: the tables the player's coins fit, from which every fresh duel starts.
class SectionLobby : public QXZSectionBase {
  public:
    void construct() override;

    void fnResize() override;
    void fnExit() override;

    const std::shared_ptr<TableList>& tableList() const { return m_coTableList; }

  private:
    // Has the switcher build a new lobby for the coins as they are now.
    void fnRefresh(plat::Event&);

    plat::DisplayObjectPtr m_mcBg;
    std::shared_ptr<TableList> m_coTableList;
};
