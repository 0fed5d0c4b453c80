/*
 * Gives art clips button looks driven by the pointer. Setup stores a state in the clip's own slot
 * and attaches one shared static listener; onPointer later finds that state through the event's
 * current target and picks the frame. Enabling and disabling change the stored flag, which
 * onPointer checks first. Roll-overs and tips are also announced on a dispatcher shared by all
 * buttons.
 */
#include "base/ZoButtonState.h"

#include "event/ZoButtonStateEvent.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace {
// One listener for all four pointer events, with a fixed identity so that a clip set up
// again (by any instance) keeps a single registration.
const int kPointerKey = 0;

void writeTip(plat::DisplayObject* clip, const std::string& tip) {
    auto* c = dynamic_cast<plat::Container*>(clip);
    if (!c) return;
    // Looks at direct children only; a text field nested deeper keeps its text.
    for (const auto& child : c->children()) {
        if (auto field = std::dynamic_pointer_cast<plat::TextField>(child)) {
            field->setText(tip);
            field->setSelectable(false);
        }
    }
}
}  // namespace

ZoButtonState::McState* ZoButtonState::fnGetMcState(const plat::DisplayObjectPtr& clip) {
    if (!clip) return nullptr;
    // The pointer form of any_cast gives null for an empty slot or another type instead of
    // throwing.
    return std::any_cast<McState>(&clip->buttonState());
}

ZoButtonState::McState& ZoButtonState::state(const plat::DisplayObjectPtr& clip) {
    auto& slot = clip->buttonState();
    // Fills an empty slot and replaces a value of another type, so the dereference below can't
    // meet null.
    if (!std::any_cast<McState>(&slot)) slot = McState{};
    return *std::any_cast<McState>(&slot);
}

void ZoButtonState::show(plat::DisplayObject* clip, int frame) {
    // A clip without frames keeps its look, while its state and cursor still change.
    if (auto* c = dynamic_cast<plat::Clip*>(clip)) c->gotoAndStop(frame);
}

void ZoButtonState::fnSetMcState(const plat::DisplayObjectPtr& clip, const std::string& tip) {
    if (!clip) return;
    auto& s = state(clip);
    s.tip = tip;
    clip->setUseHandCursor(true);
    show(clip.get(), 1);
    // Setting up a disabled clip again also enables it.
    s.disabled = false;
    // With children out of the way, the pointer events concern the whole button and not a part of
    // it.
    if (auto c = std::dynamic_pointer_cast<plat::Container>(clip)) c->setMouseChildren(false);
    static const plat::Listener l = plat::Listener::fn(&ZoButtonState::onPointer, &kPointerKey);
    for (const char* type : {plat::MouseEvent::MOUSE_DOWN, plat::MouseEvent::MOUSE_UP,
                             plat::MouseEvent::ROLL_OVER, plat::MouseEvent::ROLL_OUT}) {
        clip->addEventListener(type, l);
    }
}

void ZoButtonState::fnEnableMcState(const plat::DisplayObjectPtr& clip) {
    if (!clip) return;
    clip->setUseHandCursor(true);
    // On a clip never set up this creates a state but adds no listeners, so the pointer still
    // changes nothing.
    state(clip).disabled = false;
    show(clip.get(), 1);
}

void ZoButtonState::fnDisableAndDarkMcState(const plat::DisplayObjectPtr& clip) {
    if (!clip) return;
    clip->setUseHandCursor(false);
    state(clip).disabled = true;
    show(clip.get(), 4);
}

void ZoButtonState::fnDisableMcState(const plat::DisplayObjectPtr& clip) {
    if (!clip) return;
    clip->setUseHandCursor(false);
    state(clip).disabled = true;
    // Unlike the dark variant, the button keeps its normal up look while it ignores the pointer.
    show(clip.get(), 1);
}

void ZoButtonState::onPointer(plat::Event& e) {
    auto* clip = dynamic_cast<plat::DisplayObject*>(e.currentTarget());
    if (!clip) return;
    auto* s = std::any_cast<McState>(&clip->buttonState());
    if (!s || s->disabled) return;
    const std::string& type = e.type();
    if (type == plat::MouseEvent::MOUSE_DOWN) {
        show(clip, 3);
    } else if (type == plat::MouseEvent::MOUSE_UP) {
        // After a release the pointer is still over the button, so it returns to the over look,
        // not to up.
        show(clip, 2);
    } else if (type == plat::MouseEvent::ROLL_OVER) {
        show(clip, 2);
        ZoButtonStateEvent over(ZoButtonStateEvent::BUTTON_EVENT_ROLLOVER_EVENT);
        over.m_strMsg = s->tip;
        fnGetDispatcher()->dispatchEvent(over);
    } else if (type == plat::MouseEvent::ROLL_OUT) {
        show(clip, 1);
    } else {
        return;
    }
    // Written after the frame change, so it reaches the fields the clip has then. An empty tip
    // leaves the art's own words.
    if (!s->tip.empty()) writeTip(clip, s->tip);
}

std::shared_ptr<plat::EventDispatcher> ZoButtonState::fnGetDispatcher() {
    static auto dispatcher = plat::create<plat::EventDispatcher>();
    return dispatcher;
}

void ZoButtonState::addMyEventListener(const std::string& type, const plat::Listener& listener) {
    fnGetDispatcher()->addEventListener(type, listener);
}

void ZoButtonState::removeMyEventListener(const std::string& type, const plat::Listener& listener) {
    fnGetDispatcher()->removeEventListener(type, listener);
}

void ZoButtonState::dispatchMyEvent(const std::string& tip, double x, double y) {
    ZoButtonStateEvent e(ZoButtonStateEvent::BUTTON_EVENT_DISPLAY_TOOPTIP);
    e.m_strMsg = tip;
    e.m_nX = x;
    e.m_nY = y;
    fnGetDispatcher()->dispatchEvent(e);
}
