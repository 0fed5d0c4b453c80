#include "platform/backend/sdl/SdlTextInput.h"

#include <vector>

#include "platform/display/DisplayTree.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace plat {

namespace {

std::string utf8Of(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Code points of UTF-8 text; a broken sequence is skipped byte by byte.
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += ok ? n : 1;
        if (ok && cp >= 0x20 && cp != 0x7F) out.push_back(cp);
    }
    return out;
}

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
        s->addEventListener(KeyboardEvent::KEY_DOWN, listener(this, &SdlTextInput::onKeyDown));
    }
}

void SdlTextInput::commit(const std::string& utf8) {
    auto s = stage_.lock();
    if (!s) return;
    composition_.clear();
    for (char32_t cp : codePoints(utf8)) {
        s->queueKey(kTypedKey, true, cp);
        s->queueKey(kTypedKey, false, cp);
    }
}

void SdlTextInput::compose(const std::string& utf8) { composition_ = utf8; }

std::shared_ptr<TextField> SdlTextInput::field() const {
    auto f = field_.lock();
    if (!f || f->type() != TextFieldType::Input || !isShowing(*f)) return nullptr;
    auto s = stage_.lock();
    if (!s || f->stage() != s) return nullptr;
    return f;
}

void SdlTextInput::focus(const std::shared_ptr<TextField>& f) {
    auto s = stage_.lock();
    auto before = field_.lock();
    field_ = f;
    if (s) {
        if (f) {
            s->setFocus(f);
        } else if (before && s->focus() == before) {
            s->setFocus(nullptr);
        }
    }
    if (f != before) composition_.clear();
    const bool want = static_cast<bool>(f);
    if (want != started_) {
        started_ = want;
        if (want && hooks_.start) hooks_.start();
        if (!want && hooks_.stop) hooks_.stop();
    }
}

void SdlTextInput::update() {
    if (started_ && !field()) focus(nullptr);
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

void SdlTextInput::onKeyDown(KeyboardEvent& e) {
    if (e.isDefaultPrevented()) return;
    auto f = field();
    if (!f) return;
    if (e.keyCode() == kTypedKey && e.charCode() != 0) {
        f->enterText(utf8Of(e.charCode()));
    } else if (e.keyCode() == Keys::BACKSPACE) {
        f->deleteLastChar();
    }
}

}  // namespace plat
