// The window in the background: the stage hears it and the window says so.
#include <gtest/gtest.h>

#include "SdlFixture.h"
#include "platform/core/Event.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"

namespace sdltest {
namespace {

// Focus events go to the backend, and the result is judged by counting pixels in screenshots of a
// window filled with one floor colour. The fixture lays the floor and counts deactivations,
// focus() sends the event, and count() sorts the pixels of a shot. The single test compares shots
// taken before, during and after the loss of focus.
constexpr std::uint32_t kFloor = 0x40c060;

class PauseVeilTest : public SdlFixture {
  protected:
    void SetUp() override {
        SdlFixture::SetUp();
        backend->stage()->addChild(plat::create<plat::Rect>(450, 800, kFloor));
        backend->stage()->addEventListener(plat::Event::DEACTIVATE,
                                           plat::Listener::fn([this](plat::Event&) { ++away; }));
        runFrames(1);
    }
    void focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        e.window.windowID = SDL_GetWindowID(backend->window());
        backend->handleEvent(e);
    }
    // Pixels of the floor's colour, of the floor dimmed by the veil, and light ones (the
    // word), over the whole window.
    struct Count {
        int floor = 0, dimmed = 0, light = 0;
    };
    Count count(const Image& img) {
        const double keep = 1 - plat::SdlBackend::kVeilAlpha / 255.0;
        // Each channel is scaled by itself, as under a black layer. With an alpha of 51, keep
        // would be 0.8 and the channels 64, 192 and 96 would become 51, 153 and 76; the tolerance
        // of 6 absorbs the rounding.
        const std::uint32_t dim = (std::uint32_t(0x40 * keep) << 16) |
                                  (std::uint32_t(0xc0 * keep) << 8) | std::uint32_t(0x60 * keep);
        Count c;
        for (std::uint32_t p : img.px) {
            if (Image::near(p, kFloor, 6)) ++c.floor;
            if (Image::near(p, dim, 6)) ++c.dimmed;
            if (Image::near(p, 0xffffff, 40)) ++c.light;
        }
        return c;
    }
    int away = 0;
};

TEST_F(PauseVeilTest, LosingTheFocusVeilsTheWindowWithPausedUntilTheFocusComesBack) {
    const Count before = count(shot("veil-before"));
    EXPECT_EQ(before.floor, 450 * 800);
    EXPECT_FALSE(backend->pauseShown());

    const auto presents = backend->presentCount();
    focus(false);
    runFrames(1);
    EXPECT_EQ(away, 1) << "the stage hears that the window went to the background";
    EXPECT_TRUE(backend->pauseShown());
    EXPECT_EQ(backend->presentCount(), presents + 1) << "the veil shows without a change";
    const Count veiled = count(shot("veil-shown"));
    EXPECT_EQ(veiled.floor, 0) << "all of the window is dimmed";
    // Nine tenths of 360000 pixels is 324000; the rest is left to the word.
    EXPECT_GT(veiled.dimmed, 450 * 800 * 9 / 10);
    EXPECT_GT(veiled.light, 300) << "the word PAUSED in light ink";

    focus(true);
    runFrames(1);
    EXPECT_FALSE(backend->pauseShown());
    // One present for the veil's arrival and one for its going, so the shot taken in between must
    // not raise the count.
    EXPECT_EQ(backend->presentCount(), presents + 2);
    const Count after = count(shot("veil-gone"));
    EXPECT_EQ(after.floor, 450 * 800) << "the veil is gone";
    EXPECT_EQ(after.light, 0);
}

}  // namespace
}  // namespace sdltest
