// SDL's events as the platform's input: touches, keys, typed text, focus, resize and quit.
#include <gtest/gtest.h>

#include "SdlFixture.h"
#include "platform/backend/sdl/DesktopServices.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/backend/sdl/SdlTextInput.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace sdltest {
namespace {

// Hand-built SDL events go into the backend here, and the tests check what the display tree, the
// focused text entry and the application make of them. Small builders fill in an event, the
// fixture's send() hands it to handleEvent(), and runFrames() then lets the waiting input reach
// its listeners. A recorder on the stage keeps one string per event heard, in order of arrival,
// for the tests to compare. Checks on listeners therefore need a frame after the send, while the
// quit request and the input method's composition are checked straight after it.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}
SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}
SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL_strlcpy cuts the string to the event's fixed array and still terminates it, so a long
    // text would arrive shortened.
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    return e;
}
SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Records what reaches the stage.
class Recorder : public plat::Object {
  public:
    std::vector<std::string> seen;
    // Builds the string that the tests compare with. A key adds its code, then "+" and the
    // character code when that is not zero; a mouse event adds its target's name, as in "click
    // button". A target that is no display object, or is null, reads "?".
    void onAny(plat::Event& e) {
        std::string s = e.type();
        if (auto* k = dynamic_cast<plat::KeyboardEvent*>(&e))
            s += " " + std::to_string(k->keyCode()) +
                 (k->charCode() ? "+" + std::to_string(k->charCode()) : "");
        if (auto* m = dynamic_cast<plat::MouseEvent*>(&e)) {
            auto* t = dynamic_cast<plat::DisplayObject*>(m->target());
            s += " " + (t ? t->name() : std::string("?"));
        }
        seen.push_back(s);
    }
    bool saw(const std::string& s) const {
        return std::find(seen.begin(), seen.end(), s) != seen.end();
    }
};

class InputTest : public SdlFixture {
  protected:
    void SetUp() override {
        SdlFixture::SetUp();
        rec = plat::create<Recorder>();
        for (const char* type :
             {plat::KeyboardEvent::KEY_DOWN, plat::Event::ACTIVATE, plat::Event::DEACTIVATE,
              plat::Event::RESIZE, plat::MouseEvent::CLICK, plat::MouseEvent::MOUSE_DOWN}) {
            // The listener is built from a raw pointer, so the member rec holds the recorder for
            // as long as the test runs.
            backend->stage()->addEventListener(type, plat::listener(rec.get(), &Recorder::onAny));
        }
        // One frame lets start-up events pass before the list is emptied; a test that compares the
        // whole list would otherwise find them in it.
        runFrames(1);
        rec->seen.clear();
    }
    // The field covers x 50 to 350 and y 100 to 140, so a press at (60, 110) lands on it and one
    // at (400, 700) does not.
    std::shared_ptr<plat::TextField> entry(int maxChars) {
        auto tf = plat::create<plat::TextField>();
        tf->setName("entry");
        tf->setType(plat::TextFieldType::Input);
        tf->setMaxChars(maxChars);
        tf->setWidth(300);
        tf->setHeight(40);
        tf->setPosition(50, 100);
        plat::TextFormat f;
        f.size = 24;
        f.color = 0xffffff;
        tf->setDefaultTextFormat(f);
        backend->stage()->addChild(tf);
        return tf;
    }
    // Goes straight to the backend rather than through SDL's own queue, so the events arrive in
    // exactly the order of the calls.
    void send(const SDL_Event& e) { backend->handleEvent(e); }
    std::shared_ptr<Recorder> rec;
};

TEST_F(InputTest, MouseButtonsActAsTouchesInWindowCoordinates) {
    auto button = plat::create<plat::Rect>(100, 50, 0xff0000);
    button->setName("button");
    button->setPosition(200, 300);
    backend->stage()->addChild(button);
    // The listener captures the shared pointer by value, so the counter lives as long as the
    // listener does.
    auto clicks = std::make_shared<int>(0);
    button->addEventListener(plat::MouseEvent::CLICK,
                             plat::Listener::fn([clicks](plat::Event&) { ++*clicks; }));
    send(mouse(SDL_MOUSEBUTTONDOWN, 250, 320));
    // Released one pixel away from the press, yet still within the button's box of 200 to 300 by
    // 300 to 350, so it counts as a click.
    send(mouse(SDL_MOUSEBUTTONUP, 251, 321));
    EXPECT_EQ(*clicks, 0) << "delivered in the frame's first step, not while pumping";
    runFrames(1);
    EXPECT_EQ(*clicks, 1);
    EXPECT_TRUE(rec->saw("click button"));
    // Pressed on the button, released beside it: no click.
    send(mouse(SDL_MOUSEBUTTONDOWN, 250, 320));
    send(mouse(SDL_MOUSEBUTTONUP, 10, 10));
    runFrames(1);
    EXPECT_EQ(*clicks, 1);
    // Moving over and off gives roll-over and roll-out.
    auto rolls = std::make_shared<std::vector<std::string>>();
    for (const char* t : {plat::MouseEvent::ROLL_OVER, plat::MouseEvent::ROLL_OUT})
        button->addEventListener(
            t, plat::Listener::fn([rolls](plat::Event& e) { rolls->push_back(e.type()); }));
    send(mouse(SDL_MOUSEMOTION, 260, 330));
    // Both moves are sent before a single frame, so the two expected events also show that the
    // first move is not swallowed by the second.
    send(mouse(SDL_MOUSEMOTION, 20, 20));
    runFrames(1);
    EXPECT_EQ(*rolls, (std::vector<std::string>{"rollOver", "rollOut"}));
}

TEST_F(InputTest, EscapeAndBackspaceOutsideAnEntryAreTheBackKey) {
    // The string has no "+" part, so matching it also requires a character code of zero.
    const std::string back = "keyDown " + std::to_string(plat::Keys::BACK);
    send(key(SDL_KEYDOWN, SDLK_ESCAPE));
    send(key(SDL_KEYUP, SDLK_ESCAPE));
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    send(key(SDL_KEYUP, SDLK_BACKSPACE));
    runFrames(1);
    // Two presses give two entries; the releases add none, because the recorder does not listen
    // for key-up.
    EXPECT_EQ(std::count(rec->seen.begin(), rec->seen.end(), back), 2);
    // Nobody prevented the default: the back key closes the app, as on a device.
    EXPECT_TRUE(backend->application().exited());
    EXPECT_FALSE(backend->frame(nowMs() + 17));
}

TEST_F(InputTest, ABackKeyListenerThatPreventsTheDefaultKeepsTheAppOpen) {
    backend->stage()->addEventListener(
        plat::KeyboardEvent::KEY_DOWN,
        plat::Listener::fn([](plat::Event& e) { e.preventDefault(); }));
    send(key(SDL_KEYDOWN, SDLK_ESCAPE));
    runFrames(1);
    EXPECT_FALSE(backend->application().exited());
    // The listener runs before the default action, and preventing it means that action is not
    // counted even once.
    EXPECT_EQ(backend->stage()->backKeyDefaultCount(), 0);
}

TEST_F(InputTest, ATappedEntryTakesTypedTextWithinItsLimitAndSendsChange) {
    auto tf = entry(5);
    auto changes = std::make_shared<int>(0);
    tf->addEventListener(plat::Event::CHANGE,
                         plat::Listener::fn([changes](plat::Event&) { ++*changes; }));
    send(text("ignored"));  // no entry has the focus yet
    send(mouse(SDL_MOUSEBUTTONDOWN, 60, 110));
    send(mouse(SDL_MOUSEBUTTONUP, 60, 110));
    runFrames(1);
    ASSERT_EQ(backend->textInput()->field(), tf);
    EXPECT_EQ(backend->stage()->focus(), tf);
    EXPECT_TRUE(SDL_IsTextInputActive());

    send(text("Ab"));
    send(text("\u4e2d\u6587"));  // committed by an input method
    send(text("xyz"));           // only one more fits
    runFrames(1);
    // The limit counts characters, not bytes: "Ab" makes 2, the two ideographs make 4, and only
    // the "x" of "xyz" reaches 5, although the text is then 9 bytes of UTF-8.
    EXPECT_EQ(tf->text(), "Ab\u4e2d\u6587x");
    EXPECT_EQ(*changes, 3) << "one change for each text taken";
    // The caret stands after the text, in the text's colour.
    backend->renderer().setClock([] { return std::uint64_t{0}; });
    const Image img = shot("input-caret");
    const plat::Rectangle caret = backend->textInput()->caret();
    // The bound is the field's x of 50, a gutter of 2 and three widths of 24, which is 124; two
    // full-width ideographs and three Latin letters must reach beyond that.
    EXPECT_GT(caret.x, 50 + 2 + 24 * 3) << "after five characters";
    EXPECT_EQ(img.at(int(caret.x + 0.5), int(caret.y + caret.height / 2)), 0xffffffu);

    // Backspace inside the entry deletes a character and is no back key.
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    send(key(SDL_KEYUP, SDLK_BACKSPACE));
    runFrames(1);
    EXPECT_EQ(tf->text(), "Ab\u4e2d\u6587");
    EXPECT_FALSE(backend->application().exited());

    // While the input method composes, its text shows after the caret and keys are its own.
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    SDL_strlcpy(edit.edit.text, "ni", sizeof(edit.edit.text));
    send(edit);
    // Read before any frame runs: the composition is taken over while the event is handled.
    EXPECT_EQ(backend->textInput()->composition(), "ni");
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    runFrames(1);
    EXPECT_EQ(tf->text(), "Ab\u4e2d\u6587");
    // Committed text ends the composition, so the next check finds it empty.
    send(text("\u4f60"));
    runFrames(1);
    EXPECT_EQ(backend->textInput()->composition(), "");

    // A tap elsewhere ends the typing; Backspace is the back key again.
    send(mouse(SDL_MOUSEBUTTONDOWN, 400, 700));
    send(mouse(SDL_MOUSEBUTTONUP, 400, 700));
    runFrames(1);
    EXPECT_EQ(backend->textInput()->field(), nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    runFrames(1);
    EXPECT_TRUE(backend->application().exited());
}

TEST_F(InputTest, AnEntryThatIsHiddenOrRemovedLosesTheKeyboard) {
    auto tf = entry(0);
    // The press alone starts the editing; no release is sent.
    send(mouse(SDL_MOUSEBUTTONDOWN, 60, 110));
    runFrames(1);
    ASSERT_TRUE(backend->textInput()->editing());
    tf->setVisible(false);
    runFrames(1);
    EXPECT_FALSE(backend->textInput()->editing());
    EXPECT_FALSE(SDL_IsTextInputActive());
    // Typed text that arrives after the keyboard was lost must not reach the field that had it.
    send(text("x"));
    runFrames(1);
    EXPECT_EQ(tf->text(), "");
}

TEST_F(InputTest, ADynamicTextFieldTakesNoTyping) {
    auto tf = entry(0);
    // Field and press are the same as for an input entry, so the type alone decides that no
    // editing starts.
    tf->setType(plat::TextFieldType::Dynamic);
    send(mouse(SDL_MOUSEBUTTONDOWN, 60, 110));
    runFrames(1);
    EXPECT_FALSE(backend->textInput()->editing());
}

TEST_F(InputTest, WindowFocusIsActivateAndDeactivateAndClosingIsTheExit) {
    send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    runFrames(1);
    send(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    runFrames(1);
    // Comparing the whole list checks the order and also that no other recorded event slipped in
    // between.
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"deactivate", "activate"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    send(quit);
    // The exit is in force as soon as the event is handled, without a frame, and the next frame()
    // call then returns false.
    EXPECT_TRUE(backend->application().exited());
    EXPECT_FALSE(backend->frame(nowMs() + 17));
}

TEST_F(InputTest, AResizedWindowResizesTheStage) {
    backend->resizeWindow(800, 600);
    runFrames(2);
    EXPECT_EQ(backend->stage()->stageWidth(), 800);
    EXPECT_EQ(backend->stage()->stageHeight(), 600);
    // Two frames ran, so a count of one also shows that the resize is not announced again on the
    // second.
    EXPECT_EQ(std::count(rec->seen.begin(), rec->seen.end(), "resize"), 1);
    const Image img = shot("input-resized");
    EXPECT_EQ(img.width, 800);
    EXPECT_EQ(img.height, 600);
}

}  // namespace
}  // namespace sdltest
