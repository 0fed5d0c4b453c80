#pragma once
#include <memory>

#include "event/GameMessageEvent.h"
#include "platform/display/Container.h"

namespace plat {
class Clip;
class Rect;
class TextField;
}  // namespace plat

// The app's message dialog: a text with OK, or with Yes and No. A new message replaces the
// one shown at once, and the replaced message's callbacks are dropped uncalled.
class MessagePanel : public plat::Container {
  public:
    void construct() override;

    void fnShowMessage(GameMessageEvent& event);

    const std::shared_ptr<plat::Clip>& panel() const { return m_mcPanel; }

  private:
    void fnYesHandler(plat::Event&);
    void fnNoHandler(plat::Event&);
    void fnOkHandler(plat::Event&);
    // Hides the panel, then runs what the message asked for. The panel is closed and its
    // callbacks are let go first, so the callback may show a message of its own.
    void fnClose(GameMessageEvent::Fn callback);
    // A callback whose owner holds this panel (the switcher's exit prompt) is kept weakly,
    // so that the two cannot keep each other alive; any other owner is kept until the
    // message closes, as a screen left meanwhile must still hear its answer.
    GameMessageEvent::Fn fnKeep(const GameMessageEvent::Fn& callback) const;

    std::shared_ptr<plat::Rect> m_spShield;
    std::shared_ptr<plat::Clip> m_mcPanel;
    plat::DisplayObjectPtr m_btnYes;
    plat::DisplayObjectPtr m_btnNo;
    plat::DisplayObjectPtr m_btnOk;
    std::shared_ptr<plat::TextField> m_txtMsg;

    GameMessageEvent::Fn m_callYesFn;
    GameMessageEvent::Fn m_callNoFn;
    GameMessageEvent::Fn m_callOkFn;
};
