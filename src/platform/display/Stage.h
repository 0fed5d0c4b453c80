#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"

namespace plat {

class TextField;

enum class PointerKind { Down, Up, Move };
enum class StageAlign {
    Center,
    TopLeft,
    Top,
    TopRight,
    Left,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};
enum class StageScaleMode { ShowAll, NoScale, ExactFit, NoBorder };
enum class StageDisplayState { Normal, FullScreen, FullScreenInteractive };

// The root of the display tree. Backends queue input at any time; the frame loop calls
// deliverInput() (frame step 1) and dispatchEnterFrame() (frame step 5).
//
// Start-up contract: the stage is made with the window's size and the backend queues one
// resize with that size before the first frame, so the app hears its size once at start
// through a "resize" event like any later change.
class Stage : public Container {
  public:
    Stage(double width = 0, double height = 0);
    const char* kind() const override { return "Stage"; }

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }

    // Plain flags: the renderer reads them; the display tree itself never scales.
    StageAlign align() const { return align_; }
    void setAlign(StageAlign a) { align_ = a; }
    StageScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(StageScaleMode m) { scaleMode_ = m; }
    StageDisplayState displayState() const { return displayState_; }
    void setDisplayState(StageDisplayState s) { displayState_ = s; }

    // Keyboard events go to the focused object while it is on this stage, else here. A
    // press on an input text field focuses it.
    std::shared_ptr<DisplayObject> focus() const { return focus_.lock(); }
    void setFocus(const std::shared_ptr<DisplayObject>& obj) {
        if (focus_.lock() != obj) markChanged();  // a focused entry looks otherwise
        focus_ = obj;
    }

    // Input, queued by backends and tests, delivered in order by deliverInput().
    void resize(double width, double height);
    void queuePointer(PointerKind kind, double x, double y);
    void queueKey(std::uint32_t keyCode, bool down, std::uint32_t charCode = 0);
    void queueActivate(bool active);
    // Typed text for the focused input field (see TextField::enterText); a backspace key
    // press whose default is not prevented deletes there.
    void queueText(std::string utf8);
    // A press and release at one point, with the move that brings the pointer there.
    void queueTap(double x, double y);
    bool hasQueuedInput() const { return !queue_.empty(); }

    // Frame step 1. "resize" on the stage; "activate"/"deactivate" on the stage on a real
    // change only (the app starts active); pointer events to the hit object; key events
    // as above. Input queued while delivering waits for the next frame.
    void deliverInput();
    // Frame step 5: playing clips on the stage move one frame, then every node on the
    // stage listening for "enterFrame" hears it, in tree order. Nodes added while this
    // runs wait for the next frame; nodes removed while it runs are skipped.
    void dispatchEnterFrame();

    bool active() const { return active_; }
    // The topmost visible, pointer-enabled object under a stage point (the stage itself
    // when nothing else takes it).
    std::shared_ptr<DisplayObject> hitObjectAt(double x, double y);
    // The pointer's last position, and the object under it as of the last pointer event
    // (null when only the stage was).
    Point pointer() const { return pointer_; }
    std::shared_ptr<DisplayObject> hovered() const;

    // The back key's default action (closing the app) ran this many times; the backend
    // also gets a call of onBackKeyDefault each time.
    int backKeyDefaultCount() const { return backDefaults_; }
    std::function<void()> onBackKeyDefault;

    Rectangle contentBounds() const override { return {0, 0, width_, height_}; }
    std::shared_ptr<DisplayObject> hitTarget(Point local) override;

  private:
    struct Input {
        enum class Type { Resize, Pointer, Key, Activate, Text } type;
        PointerKind pointer = PointerKind::Move;
        double x = 0, y = 0;
        std::uint32_t code = 0, charCode = 0;
        bool flag = false;
        std::string text = {};
    };
    void deliverPointer(PointerKind kind, double x, double y);
    void deliverKey(std::uint32_t code, std::uint32_t charCode, bool down);
    std::shared_ptr<TextField> focusedInput() const;
    void updateHover(const std::shared_ptr<DisplayObject>& target, double x, double y);

    double width_, height_;
    StageAlign align_ = StageAlign::Center;
    StageScaleMode scaleMode_ = StageScaleMode::ShowAll;
    StageDisplayState displayState_ = StageDisplayState::Normal;
    std::weak_ptr<DisplayObject> focus_;
    std::deque<Input> queue_;
    bool active_ = true;
    Point pointer_;
    // Held weakly so that pointer state never keeps a dropped screen alive.
    std::vector<std::weak_ptr<DisplayObject>> hoverChain_;  // target first, then ancestors
    std::weak_ptr<DisplayObject> pressed_;
    int backDefaults_ = 0;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace plat
