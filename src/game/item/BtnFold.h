#pragma once
#include <memory>

#include "platform/display/Container.h"

// The fold button of the action bar, in the display language.
class BtnFold : public plat::Container {
  public:
    void construct() override;

    void fnBtnNormalState();  // frame 1
    void fnDisableBtn();      // the dark look, frame 4

    const plat::DisplayObjectPtr& button() const { return m_btn; }

  private:
    plat::DisplayObjectPtr m_btn;
};
