#include "platform/backend/sdl/SdlTextInput.h"

#include <vector>

#include "platform/display/DisplayTree.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace plat {

namespace {

bool editable(const DisplayObject* obj) {
    auto* tf = dynamic_cast<const TextField*>(obj);
    return tf && tf->type() == TextFieldType::Input;
}

// The topmost showing editable field under a stage point in a subtree: a field inside a
// button-like container (mouseChildren off) still takes the keyboard.
std::shared_ptr<TextField> editableAt(const std::shared_ptr<DisplayObject>& root, double x,
                                      double y) {
    std::shared_ptr<TextField> found;
    walkTree(root, [&](DisplayObject& node, int) {
        if (!node.visible()) return false;
        if (editable(&node) && globalBounds(node).contains(x, y)) {
            found = std::static_pointer_cast<TextField>(node.shared_from_this());
        }
        return true;
    });
    return found;
}

}  // namespace

SdlTextInput::SdlTextInput(std::shared_ptr<Stage> stage) : stage_(std::move(stage)) {}

void SdlTextInput::construct() {
    Object::construct();
    if (auto s = stage_.lock()) {
        s->addEventListener(MouseEvent::MOUSE_DOWN, listener(this, &SdlTextInput::onMouseDown));
    }
}

void SdlTextInput::commit(const std::string& utf8) {
    auto s = stage_.lock();
    if (!s || !field()) return;
    if (!composition_.empty()) DisplayObject::markChanged();
    composition_.clear();
    // Control characters are keys, not text.
    std::string clean;
    for (char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
    }
    if (!clean.empty()) s->queueText(std::move(clean));
}

void SdlTextInput::compose(const std::string& utf8) {
    if (composition_ != utf8) DisplayObject::markChanged();
    composition_ = utf8;
    composingIn_ = field();
}

std::shared_ptr<TextField> SdlTextInput::field() const {
    auto s = stage_.lock();
    if (!s) return nullptr;
    auto f = std::dynamic_pointer_cast<TextField>(s->focus());
    if (!f || !editable(f.get()) || f->stage() != s || !isShowing(*f)) return nullptr;
    return f;
}

void SdlTextInput::focus(const std::shared_ptr<TextField>& f) {
    if (auto s = stage_.lock()) {
        if (f) {
            s->setFocus(f);
        } else if (std::dynamic_pointer_cast<TextField>(s->focus())) {
            s->setFocus(nullptr);
        }
    }
    sync();
}

void SdlTextInput::sync() {
    auto f = field();
    if (!composition_.empty() && composingIn_.lock() != f) {
        composition_.clear();
        DisplayObject::markChanged();
    }
    const bool want = static_cast<bool>(f);
    if (want == started_) return;
    started_ = want;
    if (want && hooks_.start) hooks_.start();
    if (!want && hooks_.stop) hooks_.stop();
    reported_ = {};
}

void SdlTextInput::update() {
    sync();
    if (started_ && hooks_.caretAt && !(caret_ == reported_)) {
        reported_ = caret_;
        hooks_.caretAt(caret_);
    }
}

void SdlTextInput::onMouseDown(MouseEvent& e) {
    auto* target = dynamic_cast<DisplayObject*>(e.target());
    std::shared_ptr<TextField> hit;
    if (target) {
        auto obj = std::static_pointer_cast<DisplayObject>(target->shared_from_this());
        hit = editable(target) ? std::static_pointer_cast<TextField>(obj)
                               : editableAt(obj, e.stageX(), e.stageY());
    }
    focus(hit);
}

}  // namespace plat
