// Frames where nothing drawn changed are neither drawn nor presented; the first change after
// them shows on the very next frame. Placeholder looks come from cached textures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SdlFixture.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace sdltest {
namespace {

// Counts presents and texture paints of the desktop renderer while a small scene stands still or
// changes. SetUp loads this catalogue and builds a black floor with a red box, a placeholder panel
// and a text field on it, so the tests know which colour belongs at which pixel. They take a
// counter's value, change something, run frames and compare the difference, then read the window
// back to see that the picture agrees with the counts.
const char* kCatalogue = R"({
  "Skip_Panel":  {"kind": "clip", "size": {"w": 100, "h": 80}, "frames": 2, "colour": "#3366cc"},
  "Skip_Button": {"kind": "button", "size": {"w": 120, "h": 50}, "colour": "#cc8833"}
})";

class FrameSkipTest : public SdlFixture {
  protected:
    void SetUp() override {
        SdlFixture::SetUp();
        backend->platform().art->loadText(kCatalogue, "frame skip test");
        // Added first and so drawn beneath the rest; a place that something has left shows plain
        // black.
        floor = plat::create<plat::Rect>(450, 800, 0x000000);
        stage().addChild(floor);
        rect = plat::create<plat::Rect>(60, 60, 0xff0000);
        rect->setPosition(10, 10);
        stage().addChild(rect);
        panel = backend->platform().art->createAs<plat::Clip>("Skip_Panel");
        panel->setPosition(100, 100);
        stage().addChild(panel);
        text = plat::create<plat::TextField>();
        text->setPosition(10, 300);
        stage().addChild(text);
        // Gets the new scene onto the window before a test takes its starting count.
        runFrames(2);
    }
    plat::Stage& stage() { return *backend->stage(); }
    // Grows over the whole life of the backend, SetUp included, so tests compare differences and
    // not the number itself.
    std::uint64_t presents() const { return backend->presentCount(); }

    // What the window shows now at a pixel, read back without drawing.
    std::uint32_t shown(int x, int y) {
        SDL_Rect r{x, y, 1, 1};
        Uint32 px = 0;
        // The last argument is the length of a row in bytes: one pixel of four bytes.
        EXPECT_EQ(
            SDL_RenderReadPixels(backend->sdlRenderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4), 0);
        // Drops the alpha byte, so that the result compares with plain 0xRRGGBB values.
        return px & 0xFFFFFF;
    }

    plat::RectPtr floor, rect;
    plat::ClipPtr panel;
    plat::TextFieldPtr text;
};

TEST_F(FrameSkipTest, AStillScreenPresentsOnceAndTheFirstChangeAfterShowsOnTheNextFrame) {
    const auto first = presents();
    runFrames(120);
    EXPECT_EQ(presents(), first) << "two seconds of a still screen: nothing presented again";
    EXPECT_EQ(shown(40, 40), 0xff0000u);

    rect->setFillColor(0x00ff00);
    runFrames(1);
    EXPECT_EQ(presents(), first + 1);
    EXPECT_EQ(shown(40, 40), 0x00ff00u) << "the change is on the window after one frame";

    runFrames(30);
    EXPECT_EQ(presents(), first + 1);
    // A cached placeholder moved after skipped frames: at its new place, gone from the old.
    EXPECT_TRUE(Image::near(shown(190, 170), 0x3366cc, 4));
    // The panel is 100 by 80 and moves from x 100..200 to 300..400. The point (190, 170) lay
    // inside it and now shows the floor, while (390, 170) is the same spot of the panel at its new
    // place.
    panel->setX(300);
    runFrames(1);
    EXPECT_EQ(presents(), first + 2);
    EXPECT_EQ(shown(190, 170), 0x000000u);
    EXPECT_TRUE(Image::near(shown(390, 170), 0x3366cc, 4));
}

TEST_F(FrameSkipTest, EachKindOfChangeIsDrawnOnceAndAHiddenOneIsNot) {
    auto hidden = plat::create<plat::Container>();
    hidden->setVisible(false);
    auto bobbing = plat::create<plat::Rect>(20, 20, 0xffffff);
    hidden->addChild(bobbing);
    stage().addChild(hidden);
    // Uses up the change of adding the overlay, which would otherwise be counted in the first
    // case.
    runFrames(1);
    // The cases run in this order on one scene and build on each other: "same text again" expects
    // no present because the earlier "text" case has already set "Hello".
    const struct {
        const char* what;
        std::function<void()> change;
        int presents;
    } cases[] = {
        {"position", [&] { rect->setY(20); }, 1},
        {"scale", [&] { rect->setScaleX(1.5); }, 1},
        {"alpha", [&] { rect->setAlpha(0.5); }, 1},
        {"visibility", [&] { rect->setVisible(false); }, 1},
        {"frame", [&] { panel->gotoAndStop(2); }, 1},
        {"text", [&] { text->setText("Hello"); }, 1},
        {"child added", [&] { stage().addChild(plat::create<plat::Rect>(5, 5, 0xffff00)); }, 1},
        {"same value again", [&] { rect->setY(20); }, 0},
        {"same text again", [&] { text->setText("Hello"); }, 0},
        {"inside a hidden overlay", [&] { bobbing->setY(bobbing->y() + 3); }, 0},
        {"the window exposed",
         [&] {
             // Nothing in the display tree changes here; the window's own content may be lost, so
             // the old picture has to be presented again.
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_EXPOSED;
             backend->handleEvent(e);
         },
         1},
        {"the renderer reset",
         [&] {
             // SDL sends this when the contents of render target textures are lost, which again no
             // change in the tree would reveal.
             SDL_Event e{};
             e.type = SDL_RENDER_TARGETS_RESET;
             backend->handleEvent(e);
         },
         1},
    };
    for (const auto& c : cases) {
        const auto before = presents();
        c.change();
        // Five frames and not one, so that a change presented twice would show up as a count too
        // high.
        runFrames(5);
        EXPECT_EQ(presents(), before + c.presents) << c.what;
    }
}

TEST_F(FrameSkipTest, ALookAskedForAgainIsPaintedOnceAndLooksAsWhenDrawnDirectly) {
    auto& r = backend->renderer();
    // Drawn at every frame from here on, so every frame draws.
    auto redraw = [&] {
        // Switches between two values because setting the same one again counts as no change and
        // the frame would be skipped.
        floor->setAlpha(floor->alpha() == 1 ? 0.999 : 1);
        runFrames(1);
    };
    auto pixels = [&](int x0, int y0, int w, int h) {
        std::vector<std::uint32_t> out;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) out.push_back(shown(x, y));
        return out;
    };
    // Two draws let looks already on the stage pass from drawn directly to painted, so that later
    // paints belong to the boxes added below.
    redraw();
    redraw();
    const auto paints = r.lookPaints();
    auto button = backend->platform().art->createAs<plat::Clip>("Skip_Button");
    button->setPosition(10, 650);
    stage().addChild(button);
    redraw();
    EXPECT_EQ(r.lookPaints(), paints) << "first drawn as it is";
    const auto direct = pixels(10, 650, 120, 50);
    redraw();
    EXPECT_EQ(r.lookPaints(), paints + 1) << "asked for again: painted into a texture";
    const auto cached = pixels(10, 650, 120, 50);
    int differ = 0;
    for (std::size_t i = 0; i < direct.size(); ++i) differ += !Image::near(direct[i], cached[i], 3);
    EXPECT_EQ(differ, 0) << "a cached look shows as the drawn one";
    // Pixels are stored row by row, 120 to a row, so this is column 4 of row 40: the window's
    // point (14, 690), on the button's fill.
    EXPECT_TRUE(Image::near(cached[40 * 120 + 4], 0xcc8833, 4));

    // Three more boxes of one look share one texture.
    for (int i = 0; i < 3; ++i) {
        auto p = backend->platform().art->createAs<plat::Clip>("Skip_Button");
        p->setPosition(140 + i * 100, 720);
        // At 0.7 the box is 84 wide and not 120, which makes it a different look from the first
        // button. The three together therefore add exactly one paint.
        p->setScaleX(0.7);
        stage().addChild(p);
    }
    redraw();
    redraw();
    EXPECT_EQ(r.lookPaints(), paints + 2);
    // A box that grows frame by frame is drawn as it is and fills no cache.
    const auto looks = r.lookCount();
    // The scale runs from 1.05 to 2.0 in steps of 0.05, so no size is asked for a second time,
    // which is what would earn it a texture.
    for (int i = 1; i <= 20; ++i) {
        panel->setScaleX(1 + i * 0.05);
        runFrames(1);
    }
    EXPECT_EQ(r.lookPaints(), paints + 2);
    EXPECT_EQ(r.lookCount(), looks);
    EXPECT_LE(r.lookBytes(), plat::SdlRenderer::kLookBudgetBytes);

    // The renderer lost its textures: they are painted anew and the screen looks the same.
    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    backend->handleEvent(e);
    // Checked before another frame runs: the event itself empties the cache.
    EXPECT_EQ(r.lookCount(), 0u);
    // One draw goes direct and the next paints the textures, as for a new look.
    redraw();
    redraw();
    EXPECT_GT(r.lookPaints(), paints + 2);
    // Compared exactly, without a tolerance, because both pictures come from a painted texture.
    EXPECT_EQ(pixels(10, 650, 120, 50), cached);
}

}  // namespace
}  // namespace sdltest
