#pragma once
#include <memory>

#include "platform/display/Container.h"

namespace plat {
class Clip;
class Rect;
class TextField;
}  // namespace plat

class NetEvent;

// The app's one answer to transport failures: it hides the loading overlay and offers one
// button that repeats every call still waiting for a reply. Built before anything else
// registers on the bus, so it hears each failure before the game-server client does.
class ReconnectPanel : public plat::Container {
  public:
    void construct() override;

    void fnNetFailure(NetEvent& event);

    const std::shared_ptr<plat::Clip>& panel() const { return m_mcPanel; }

  private:
    void fnFontLoadComplete(plat::Event& event);
    void fnReconnectHandler(plat::Event&);

    std::shared_ptr<plat::Rect> m_spShield;
    std::shared_ptr<plat::Clip> m_mcPanel;
    plat::DisplayObjectPtr m_btnReconnect;
    std::shared_ptr<plat::TextField> m_txtMsg;
};
