/*
 * Keeps a current frame and makes the timeline children present that are listed for it. Frame
 * moves end in showFrame(), which clamps the number and then has syncTimeline() add and remove
 * children. Those changes send events whose listeners may call back into the clip, so state is set
 * before the sync runs.
 */
#include "platform/display/Clip.h"

#include <algorithm>
#include <stdexcept>

namespace plat {

Clip::Clip(int totalFrames) : totalFrames_(std::max(1, totalFrames)) {}

void Clip::setTotalFrames(int n) {
    // The order matters: syncTimeline() reads onFrame[currentFrame_ - 1], so the lists are resized
    // and the frame clamped first. Added frames start without any timeline child, and frames cut
    // off are forgotten even if the clip grows again.
    changeTo(totalFrames_, std::max(1, n));
    for (auto& e : timeline_) e.onFrame.resize(totalFrames_, false);
    currentFrame_ = std::min(currentFrame_, totalFrames_);
    syncTimeline();
}

void Clip::gotoAndStop(int frame) {
    // Set before the frame changes, so that a listener calling play() during the change has the
    // last word.
    playing_ = false;
    showFrame(frame);
}

void Clip::gotoAndPlay(int frame) {
    playing_ = true;
    showFrame(frame);
}

namespace {
// The lookup runs before the numeric overload is entered, so an unknown label leaves the frame and
// the playing state as they were.
int labelFrame(const std::map<std::string, int>& labels, const std::string& label) {
    auto it = labels.find(label);
    if (it == labels.end()) throw std::invalid_argument("unknown frame label: " + label);
    return it->second;
}
}  // namespace

void Clip::gotoAndStop(const std::string& label) {
    gotoAndStop(labelFrame(labels_, label));
}
void Clip::gotoAndPlay(const std::string& label) {
    gotoAndPlay(labelFrame(labels_, label));
}

void Clip::nextFrame() {
    gotoAndStop(currentFrame_ + 1);
}
void Clip::prevFrame() {
    gotoAndStop(currentFrame_ - 1);
}

void Clip::addFrameLabel(const std::string& label, int frame) {
    labels_[label] = std::clamp(frame, 1, totalFrames_);
    lookChanged();  // labels make a clip a button, which draws otherwise
}

std::string Clip::currentLabel() const {
    std::string best;
    int bestFrame = 0;
    // The map runs in label order, not frame order, hence the search for the highest frame. Of two
    // labels on one frame the alphabetically first wins.
    for (const auto& [label, frame] : labels_) {
        if (frame <= currentFrame_ && frame > bestFrame) best = label, bestFrame = frame;
    }
    return best;
}

void Clip::advanceFrame() {
    if (!playing_ || totalFrames_ == 1) return;
    showFrame(currentFrame_ == totalFrames_ ? 1 : currentFrame_ + 1);
}

void Clip::showFrame(int frame) {
    frame = std::clamp(frame, 1, totalFrames_);
    if (frame == currentFrame_) return;
    currentFrame_ = frame;
    lookChanged();
    syncTimeline();
}

void Clip::addTimelineChild(DisplayObjectPtr child, std::vector<int> frames) {
    if (!child) throw std::invalid_argument("addTimelineChild: null child");
    TimelineEntry e;
    e.child = std::move(child);
    e.onFrame.assign(totalFrames_, false);
    for (int f : frames) {
        // Frames out of range are dropped, not clamped.
        if (f >= 1 && f <= totalFrames_) e.onFrame[f - 1] = true;
    }
    // Parked with no parent is the state syncTimeline() adds from. A child that still has a parent
    // would be dropped from the timeline there, so pass it detached.
    e.parked = true;
    timeline_.push_back(std::move(e));
    syncTimeline();
}

void Clip::syncTimeline() {
    // A child that code took off, moved away or put back itself is no longer the
    // timeline's.
    std::erase_if(timeline_, [this](const TimelineEntry& e) {
        auto p = e.child->parent();
        return e.parked ? p != nullptr : p.get() != this;
    });
    auto entryOf = [this](const DisplayObjectPtr& c) -> TimelineEntry* {
        for (auto& e : timeline_) {
            if (e.child == c) return &e;
        }
        return nullptr;
    };
    // Listeners of the added/removed events may change the tree or the frame again, so
    // work from a copy and look each entry up afresh.
    const auto entries = timeline_;
    // Depth for the next child to add, just above the last timeline child present. With A at 0 and
    // a code child at 1, B goes in at 1 and pushes the code child up.
    int insertAt = 0;
    for (const auto& snap : entries) {
        TimelineEntry* e = entryOf(snap.child);
        if (!e) continue;
        bool present = e->child->parent().get() == this;
        bool wanted = e->onFrame[currentFrame_ - 1];
        // Own reference, because listeners may alter timeline_ during the add or remove and leave
        // e dangling; e is not used after either.
        DisplayObjectPtr child = e->child;
        if (wanted && !present && e->parked) {
            // Cleared before the add: a nested sync from an "added" listener would take a parked
            // child with a parent for one moved by code, and drop it.
            e->parked = false;
            addChildAt(child, std::min(insertAt, numChildren()));
        } else if (!wanted && present) {
            e->parked = true;
            removeChild(child);
        }
        int at = getChildIndex(child);
        if (at >= 0) insertAt = at + 1;
    }
}

}  // namespace plat
