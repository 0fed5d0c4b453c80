#pragma once
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/DisplayObject.h"

// Four looks of an art button: frame 1 up, 2 over (also after a release), 3 down, 4 dark.
// The state lives on the clip itself, so any ZoButtonState can change any clip, and the
// listeners are the same for every instance: setting a clip up twice adds them once, and
// they keep working after the ZoButtonState that set them up is gone.
//
// Disabling changes the look and the hand cursor only: taps still reach click listeners,
// so a caller that disables a button swaps or removes its own click listener.
class ZoButtonState {
  public:
    // Kept in the clip's button-state slot.
    struct McState {
        std::string tip;        // written into the clip's text fields on every look change
        bool disabled = false;  // while set, the pointer changes no look
    };

    void fnSetMcState(const plat::DisplayObjectPtr& clip, const std::string& tip = "");
    void fnEnableMcState(const plat::DisplayObjectPtr& clip);
    void fnDisableAndDarkMcState(const plat::DisplayObjectPtr& clip);
    void fnDisableMcState(const plat::DisplayObjectPtr& clip);

    // The state kept on a clip, or null for a clip never set up.
    static McState* fnGetMcState(const plat::DisplayObjectPtr& clip);

    // A dispatcher shared by all buttons (tips and roll-overs); nothing listens to it.
    static void addMyEventListener(const std::string& type, const plat::Listener& listener);
    static void removeMyEventListener(const std::string& type, const plat::Listener& listener);
    static void dispatchMyEvent(const std::string& tip, double x, double y);
    static std::shared_ptr<plat::EventDispatcher> fnGetDispatcher();

  private:
    static McState& state(const plat::DisplayObjectPtr& clip);
    static void show(plat::DisplayObject* clip, int frame);
    static void onPointer(plat::Event& e);
};
