#pragma once
#include <memory>

#include "platform/display/Container.h"

// The menu's coin-back vault box: its art, with the vault's single view shown over it. A
// tap asks the vault for a withdrawal.
class MenuCoinBack : public plat::Container {
  public:
    void construct() override;

    const std::shared_ptr<plat::Container>& art() const { return m_mc; }
    const plat::DisplayObjectPtr& button() const { return m_mcButton; }

  private:
    void onClick(plat::Event&);

    std::shared_ptr<plat::Container> m_mc;
    plat::DisplayObjectPtr m_mcButton;
};
