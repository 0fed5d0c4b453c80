#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/display/Geometry.h"

namespace plat {

class Stage;
class TextField;
class MouseEvent;

// Keyboard text for editable text fields (TextField of type Input). The stage owns the
// focus (a press on an input field focuses it) and enters queued text in frame step 1;
// this adds the desktop's side:
// - a press anywhere but on an editable field takes the focus away; a press on a container
//   that keeps the pointer to itself (mouseChildren off) focuses an editable field under it;
// - the system's text input (input methods included) runs exactly while an editable field
//   that shows has the focus; committed text goes to the stage's text queue;
// - the input method's composition is kept for the renderer to show after the caret, and
//   the caret's place is handed on for the candidate window.
// The system calls go through hooks, so the logic also runs without a window.
class SdlTextInput : public Object {
  public:
    explicit SdlTextInput(std::shared_ptr<Stage> stage);
    void construct() override;

    struct Hooks {
        std::function<void()> start;
        std::function<void()> stop;
        // Where the caret is, in stage coordinates, for the candidate window.
        std::function<void(const Rectangle&)> caretAt;
    };
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // From the event pump.
    void commit(const std::string& utf8);
    void compose(const std::string& utf8);

    // The focused editable field when it is still on the stage and showing, else null.
    std::shared_ptr<TextField> field() const;
    bool editing() const { return static_cast<bool>(field()); }
    const std::string& composition() const { return composition_; }

    // Gives the field the focus (null: none).
    void focus(const std::shared_ptr<TextField>& field);

    // Once a frame after the draw: starts or stops the system's text input as the focus
    // now is, and tells the input method where the caret is.
    void update();
    void setCaret(const Rectangle& stageRect) { caret_ = stageRect; }
    // Where the renderer last drew the caret, in stage coordinates.
    const Rectangle& caret() const { return caret_; }

  private:
    void onMouseDown(MouseEvent& e);
    void sync();

    std::weak_ptr<Stage> stage_;
    std::weak_ptr<TextField> composingIn_;
    std::string composition_;
    Hooks hooks_;
    bool started_ = false;
    Rectangle caret_;
    Rectangle reported_;
};

}  // namespace plat
