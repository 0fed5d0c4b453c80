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
class KeyboardEvent;

// Keyboard text for editable text fields (TextField of type Input), on top of the stage's
// key queue so that typing reaches the tree in frame step 1 like every other input:
// - a press on an editable field gives it the stage focus and starts the system's text
//   input (input methods included); a press anywhere else takes the focus away;
// - committed text is queued as key presses carrying the code point (key code 0); when one
//   reaches the focused field it is entered through TextField::enterText, which keeps the
//   field's restrict and length limit and sends "change";
// - Backspace deletes the last character of the focused field;
// - the input method's composition is kept for the renderer to show after the caret.
// The system calls (start, stop, candidate window place) go through hooks so the logic runs
// without a window too.
class SdlTextInput : public Object {
  public:
    // Key code carried by typed characters (their code point is the char code).
    static constexpr std::uint32_t kTypedKey = 0;

    explicit SdlTextInput(std::shared_ptr<Stage> stage);
    void construct() override;

    struct Hooks {
        std::function<void()> start;
        std::function<void()> stop;
        // Where the caret is, in stage coordinates, for the candidate window.
        std::function<void(const Rectangle&)> caretAt;
    };
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // From the event pump. Committed text is queued on the stage, one key per code point.
    void commit(const std::string& utf8);
    void compose(const std::string& utf8);

    // The focused editable field when it is still on the stage and showing, else null.
    std::shared_ptr<TextField> field() const;
    bool editing() const { return static_cast<bool>(field()); }
    const std::string& composition() const { return composition_; }

    // Gives the field the focus (null: none). Public for tests and for a future tab order.
    void focus(const std::shared_ptr<TextField>& field);

    // Once a frame after input: lets go of a field that has left the stage or was hidden,
    // and tells the input method where the caret is.
    void update();
    void setCaret(const Rectangle& stageRect) { caret_ = stageRect; }

  private:
    void onMouseDown(MouseEvent& e);
    void onKeyDown(KeyboardEvent& e);

    std::weak_ptr<Stage> stage_;
    std::weak_ptr<TextField> field_;
    std::string composition_;
    Hooks hooks_;
    bool started_ = false;
    Rectangle caret_;
    Rectangle reported_;
};

}  // namespace plat
