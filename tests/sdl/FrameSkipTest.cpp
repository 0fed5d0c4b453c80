// Frames where nothing drawn changed are neither drawn nor presented; the first change after
// them shows on the very next frame. Placeholder looks come from cached textures.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SdlFixture.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace sdltest {
namespace {

const char* kCatalogue = R"({
  "Skip_Panel":  {"kind": "clip", "size": {"w": 100, "h": 80}, "frames": 2, "colour": "#3366cc"},
  "Skip_Button": {"kind": "button", "size": {"w": 120, "h": 50}, "colour": "#cc8833"}
})";

class FrameSkipTest : public SdlFixture {
  protected:
    void SetUp() override {
        SdlFixture::SetUp();
        backend->platform().art->loadText(kCatalogue, "frame skip test");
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
        runFrames(2);
    }
    plat::Stage& stage() { return *backend->stage(); }
    std::uint64_t presents() const { return backend->presentCount(); }

    // What the window shows now at a pixel, read back without drawing.
    std::uint32_t shown(int x, int y) {
        SDL_Rect r{x, y, 1, 1};
        Uint32 px = 0;
        EXPECT_EQ(
            SDL_RenderReadPixels(backend->sdlRenderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4), 0);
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
    runFrames(1);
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
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_EXPOSED;
             backend->handleEvent(e);
         },
         1},
        {"the renderer reset",
         [&] {
             SDL_Event e{};
             e.type = SDL_RENDER_TARGETS_RESET;
             backend->handleEvent(e);
         },
         1},
    };
    for (const auto& c : cases) {
        const auto before = presents();
        c.change();
        runFrames(5);
        EXPECT_EQ(presents(), before + c.presents) << c.what;
    }
}

TEST_F(FrameSkipTest, LooksAreCachedByWhatTheyShowAndPaintedAgainAfterAReset) {
    auto& r = backend->renderer();
    const auto paints = r.lookPaints();
    // Three more boxes of the panel's look share its texture; a button's hover frame is a
    // look of its own.
    for (int i = 0; i < 3; ++i) {
        auto p = backend->platform().art->createAs<plat::Clip>("Skip_Panel");
        p->setPosition(10 + i * 110, 500);
        stage().addChild(p);
    }
    auto button = backend->platform().art->createAs<plat::Clip>("Skip_Button");
    button->setPosition(10, 650);
    stage().addChild(button);
    runFrames(1);
    EXPECT_EQ(r.lookPaints(), paints + 1) << "the button's look only";
    const Image up = shot("frame-skip-looks");
    EXPECT_TRUE(Image::near(up.at(15, 690), 0xcc8833, 4));
    button->gotoAndStop(2);
    runFrames(1);
    EXPECT_EQ(r.lookPaints(), paints + 2);
    EXPECT_LE(r.lookBytes(), plat::SdlRenderer::kLookBudgetBytes);
    runFrames(120);
    EXPECT_EQ(r.lookPaints(), paints + 2) << "nothing painted while nothing changed";

    // The renderer lost its textures: they are painted anew and the screen looks the same.
    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    backend->handleEvent(e);
    EXPECT_EQ(r.lookCount(), 0u);
    runFrames(1);
    EXPECT_GT(r.lookPaints(), paints + 2);
    const Image again = shot("frame-skip-looks-reset");
    EXPECT_TRUE(Image::near(again.at(150, 540), up.at(150, 540), 0));
    EXPECT_TRUE(Image::near(again.at(40, 140), up.at(40, 140), 0));
}

}  // namespace
}  // namespace sdltest
