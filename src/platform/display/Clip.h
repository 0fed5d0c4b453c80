#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/ArtLook.h"
#include "platform/display/Container.h"

namespace plat {

// A container with numbered frames (1-based). Made stopped on frame 1. A playing clip on
// the stage moves one frame per enter-frame and loops from the last frame to the first.
//
// Timeline children exist only on some frames: the clip adds and removes them as the frame
// changes, at their timeline depth (below children added by code). Each keeps one object
// for the clip's life, so a reference to it stays good across frame changes. A timeline
// child that code removes or moves elsewhere leaves the timeline for good.
class Clip : public Container {
  public:
    explicit Clip(int totalFrames = 1);

    const char* kind() const override { return "Clip"; }

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const { return totalFrames_; }
    void setTotalFrames(int n);  // at least 1; the current frame is clamped

    // Frames below 1 show the first frame, frames past the end the last.
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    // Throws std::invalid_argument naming a label the clip does not have.
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(const std::string& label);
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    void nextFrame();  // stops; stays on the last frame
    void prevFrame();  // stops; stays on the first frame

    void addFrameLabel(const std::string& label, int frame);
    bool hasFrameLabel(const std::string& label) const { return labels_.count(label) > 0; }
    const std::map<std::string, int>& frameLabels() const { return labels_; }
    // The label of the current frame or the nearest labelled frame before it; or empty.
    std::string currentLabel() const;

    // Puts a child on the timeline, shown on the listed frames only. Timeline children
    // stack in the order they are added. The child appears at once if the current frame
    // lists it.
    void addTimelineChild(DisplayObjectPtr child, std::vector<int> frames);
    // Timeline children in depth order, each with the frames it exists on.
    struct TimelineEntry {
        DisplayObjectPtr child;
        std::vector<bool> onFrame;  // index frame-1
        bool parked = false;        // taken off by the timeline, not by code
    };
    const std::vector<TimelineEntry>& timeline() const { return timeline_; }

    // The placeholder look of art: a box in the clip's own space (origin at the
    // registration point) drawn under the children. It takes the pointer like any shape.
    struct ArtBox {
        Rectangle rect;
        std::uint32_t colour = 0x808080;
        std::shared_ptr<const ArtLook> look;  // null: a rounded box in the colour
    };
    void setArtBox(Rectangle rect, std::uint32_t colour) {
        changeTo(box_.rect, rect), changeTo(box_.colour, colour);
    }
    void setArtLook(std::shared_ptr<const ArtLook> look) { changeTo(box_.look, std::move(look)); }
    void clearArtBox() { setArtBox({}, ArtBox{}.colour), setArtLook(nullptr); }
    const ArtBox& artBox() const { return box_; }

    Rectangle contentBounds() const override { return box_.rect; }

    // Called once per enter-frame by the stage for playing clips on it.
    void advanceFrame();

  private:
    void showFrame(int frame);
    void syncTimeline();

    int totalFrames_;
    int currentFrame_ = 1;
    bool playing_ = false;
    std::map<std::string, int> labels_;
    std::vector<TimelineEntry> timeline_;
    ArtBox box_;
};

using ClipPtr = std::shared_ptr<Clip>;

}  // namespace plat
