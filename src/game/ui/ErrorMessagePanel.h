#pragma once
#include <memory>
#include <string>

#include "platform/display/Container.h"

namespace plat {
class Clip;
class TextField;
}  // namespace plat

class GameEvent;

// Shows a server code that the caller does not handle, with the lines a support request
// needs: the player's name, the device identifier, the match and the app's version.
class ErrorMessagePanel : public plat::Container {
  public:
    void construct() override;

    void fnShowError(GameEvent& event);
    // Asks the panel for a text through the bus, as every caller with an unhandled code does.
    static void fnPost(const std::string& text);

    const std::shared_ptr<plat::Clip>& panel() const { return m_mcPanel; }

  private:
    void fnOkHandler(plat::Event&);

    plat::DisplayObjectPtr m_mcMask;
    std::shared_ptr<plat::Clip> m_mcPanel;
    plat::DisplayObjectPtr m_btnOk;
    std::shared_ptr<plat::TextField> m_txtMsg;
};
