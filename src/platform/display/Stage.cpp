/*
 * Turns queued input into events on the display tree and drives the frame step of clips and
 * listeners. The queue calls only append; deliverInput later takes the entries in order, and the
 * pointer, key and text branches act on the hit node or the focus. Focus, hover chain and pressed
 * node are weak references shared between these steps, so they are locked and checked against this
 * stage before an event goes out. Listeners may change the tree at any dispatch, which is why
 * those checks are repeated.
 */
#include "platform/display/Stage.h"

#include <algorithm>

#include "platform/display/Clip.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace plat {

Stage::Stage(double width, double height) : width_(width), height_(height) {}

void Stage::resize(double width, double height) {
    Input in{Input::Type::Resize};
    in.x = width;
    in.y = height;
    queue_.push_back(in);
}

void Stage::queuePointer(PointerKind kind, double x, double y) {
    Input in{Input::Type::Pointer};
    in.pointer = kind;
    in.x = x;
    in.y = y;
    queue_.push_back(in);
}

void Stage::queueKey(std::uint32_t keyCode, bool down, std::uint32_t charCode) {
    Input in{Input::Type::Key};
    in.code = keyCode;
    in.charCode = charCode;
    in.flag = down;
    queue_.push_back(in);
}

void Stage::queueActivate(bool active) {
    Input in{Input::Type::Activate};
    in.flag = active;
    queue_.push_back(in);
}

void Stage::queueText(std::string utf8) {
    Input in{Input::Type::Text};
    in.text = std::move(utf8);
    queue_.push_back(std::move(in));
}

// The focus is not cleared when its field leaves the stage or stops being an input field, so both
// are checked at each use.
std::shared_ptr<TextField> Stage::focusedInput() const {
    auto f = std::dynamic_pointer_cast<TextField>(focus_.lock());
    if (!f || f->type() != TextFieldType::Input || f->stage().get() != this) return nullptr;
    return f;
}

void Stage::queueTap(double x, double y) {
    queuePointer(PointerKind::Move, x, y);
    queuePointer(PointerKind::Down, x, y);
    queuePointer(PointerKind::Up, x, y);
}

void Stage::deliverInput() {
    std::deque<Input> batch;
    // Listeners may queue more input during delivery. The swap sends it to the emptied queue_, so
    // the loop's iterators stay valid.
    batch.swap(queue_);
    // Holds the stage in case a listener drops its last owner. This needs the stage to be owned by
    // a shared_ptr already.
    auto keep = std::static_pointer_cast<Stage>(shared_from_this());
    for (const auto& in : batch) {
        switch (in.type) {
            case Input::Type::Resize: {
                changeTo(width_, in.x);
                changeTo(height_, in.y);
                // Sent even when the size is unchanged, as the first resize repeats the size given
                // to the constructor. The fields are set first, so listeners read the new size.
                Event e(Event::RESIZE);
                dispatchEvent(e);
                break;
            }
            case Input::Type::Activate: {
                if (in.flag == active_) break;
                active_ = in.flag;
                Event e(active_ ? Event::ACTIVATE : Event::DEACTIVATE);
                dispatchEvent(e);
                break;
            }
            case Input::Type::Pointer:
                deliverPointer(in.pointer, in.x, in.y);
                break;
            case Input::Type::Key:
                deliverKey(in.code, in.charCode, in.flag);
                break;
            case Input::Type::Text:
                if (auto f = focusedInput()) f->enterText(in.text);
                break;
        }
    }
}

// Never returns null; deliverPointer relies on this when it uses the target unchecked.
std::shared_ptr<DisplayObject> Stage::hitTarget(Point local) {
    if (auto t = Container::hitTarget(local)) return t;
    return std::static_pointer_cast<DisplayObject>(shared_from_this());
}

std::shared_ptr<DisplayObject> Stage::hitObjectAt(double x, double y) {
    Matrix m = localMatrix();
    // A stage scaled to zero has no inverse to map the point with, so the stage itself takes the
    // hit.
    if (!m.invertible()) return std::static_pointer_cast<DisplayObject>(shared_from_this());
    return hitTarget(m.inverted().apply({x, y}));
}

std::shared_ptr<DisplayObject> Stage::hovered() const {
    return hoverChain_.empty() ? nullptr : hoverChain_.front().lock();
}

// Compares the old and new chains from target up to, but not including, the stage. When the
// pointer goes from panel/a to panel/b, a gets rollOut and b gets rollOver, while panel is in both
// chains and hears nothing.
void Stage::updateHover(const std::shared_ptr<DisplayObject>& target, double x, double y) {
    std::vector<std::shared_ptr<DisplayObject>> now;
    for (auto n = target; n && n.get() != this; n = n->parent()) now.push_back(n);
    std::vector<std::shared_ptr<DisplayObject>> before;
    for (const auto& w : hoverChain_) {
        if (auto n = w.lock()) before.push_back(n);
    }
    auto oldTarget = before.empty() ? nullptr : before.front();
    // Stored before any event is sent, so a roll listener that asks hovered() gets the new target.
    hoverChain_.assign(now.begin(), now.end());
    auto in = [](const auto& list, const std::shared_ptr<DisplayObject>& n) {
        return std::find(list.begin(), list.end(), n) != list.end();
    };
    auto send = [&](const std::shared_ptr<DisplayObject>& n, const char* type,
                    const std::shared_ptr<DisplayObject>& related) {
        Point l = n->globalToLocal({x, y});
        MouseEvent e(type, false, x, y, l.x, l.y);
        e.setRelatedObject(related);
        n->dispatchEvent(e);
    };
    // Leave from the inside out, then enter from the outside in.
    for (const auto& n : before) {
        // An earlier listener may have detached this node, hence the stage check just before each
        // send.
        if (!in(now, n) && n->stage().get() == this) send(n, MouseEvent::ROLL_OUT, target);
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        if (!in(before, *it) && (*it)->stage().get() == this) {
            send(*it, MouseEvent::ROLL_OVER, oldTarget);
        }
    }
}

void Stage::deliverPointer(PointerKind kind, double x, double y) {
    pointer_ = {x, y};
    auto target = hitObjectAt(x, y);
    updateHover(target, x, y);
    if (target->stage().get() != this) return;  // a roll listener took it away
    auto send = [&](const char* type) {
        // Worked out anew for each event, since a mouseUp listener may move the target before the
        // click.
        Point l = target->globalToLocal({x, y});
        MouseEvent e(type, true, x, y, l.x, l.y);
        target->dispatchEvent(e);
    };
    switch (kind) {
        case PointerKind::Move:
            send(MouseEvent::MOUSE_MOVE);
            break;
        case PointerKind::Down:
            pressed_ = target;
            if (auto t = std::dynamic_pointer_cast<TextField>(target);
                t && t->type() == TextFieldType::Input) {
                // Focus moves before mouseDown goes out, so a listener can still change it. A
                // press on anything else leaves the focus where it was.
                setFocus(t);
            }
            send(MouseEvent::MOUSE_DOWN);
            break;
        case PointerKind::Up: {
            auto pressed = pressed_.lock();
            // Cleared before mouseUp, so each press yields at most one click. A release without a
            // press finds null here, which never equals the target.
            pressed_.reset();
            send(MouseEvent::MOUSE_UP);
            if (pressed == target && target->stage().get() == this) send(MouseEvent::CLICK);
            break;
        }
    }
}

void Stage::deliverKey(std::uint32_t code, std::uint32_t charCode, bool down) {
    std::shared_ptr<DisplayObject> target = focus_.lock();
    if (!target || target->stage().get() != this) {
        target = std::static_pointer_cast<DisplayObject>(shared_from_this());
    }
    KeyboardEvent e(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, code, charCode);
    bool defaultRuns = target->dispatchEvent(e);
    // Defaults run on the press only, and not when a listener prevented them.
    if (!down || !defaultRuns) return;
    if (code == Keys::BACK) {
        ++backDefaults_;
        if (onBackKeyDefault) onBackKeyDefault();
    } else if (code == Keys::BACKSPACE) {
        // Looked up after the dispatch, so a focus change made by a keyDown listener decides which
        // field loses the character.
        if (auto f = focusedInput()) f->deleteLastChar();
    }
}

// Collects the playing clips and the listeners in one walk before running either, so changes made
// by frame code cannot disturb the walk. The strong references keep collected nodes alive until
// their turn.
void Stage::dispatchEnterFrame() {
    auto keep = std::static_pointer_cast<Stage>(shared_from_this());
    std::vector<std::shared_ptr<Clip>> clips;
    std::vector<DisplayObjectPtr> listeners;
    std::vector<DisplayObjectPtr> pending{keep};
    // Pre-order walk without recursion; children pushed in reverse keep bottom-first order.
    while (!pending.empty()) {
        auto n = pending.back();
        pending.pop_back();
        if (auto c = std::dynamic_pointer_cast<Clip>(n); c && c->isPlaying()) clips.push_back(c);
        if (n->hasEventListener(Event::ENTER_FRAME)) listeners.push_back(n);
        if (auto c = std::dynamic_pointer_cast<Container>(n)) {
            // A reference is enough here, as no listener runs during this walk.
            const auto& ch = c->children();
            for (auto it = ch.rbegin(); it != ch.rend(); ++it) pending.push_back(*it);
        }
    }
    for (const auto& c : clips) {
        if (c->stage().get() == this) c->advanceFrame();
    }
    for (const auto& n : listeners) {
        // Clips and earlier listeners have run by now and may have removed this node.
        if (n->stage().get() != this) continue;
        Event e(Event::ENTER_FRAME);
        n->dispatchEvent(e);
    }
}

}  // namespace plat
