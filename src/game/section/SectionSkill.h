#pragma once
#include "base/QXZSectionBase.h"

// The skills screen: the background and the single skills view. A refresh rebuilds it.
class SectionSkill : public QXZSectionBase {
  public:
    void construct() override;

    void fnResize() override;
    void fnExit() override;

  private:
    void fnRefresh(plat::Event&);

    plat::DisplayObjectPtr m_mcBg;
    plat::DisplayObjectPtr m_coView;
};
