#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "OffscreenOptions.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Settings.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/Geometry.h"
#include "platform/storage/MemoryKeyValueStore.h"

namespace sdltest {

// A picture read back from a PNG file: 0xRRGGBB per pixel.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> px;
    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * width + x]; }
    bool valid() const { return width > 0 && height > 0; }

    static Image read(const std::string& path) {
        Image img;
        SDL_Surface* s = IMG_Load(path.c_str());
        if (!s) return img;
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!c) return img;
        img.width = c->w;
        img.height = c->h;
        img.px.resize(static_cast<std::size_t>(c->w) * c->h);
        for (int y = 0; y < c->h; ++y) {
            auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(c->pixels) + y * c->pitch);
            for (int x = 0; x < c->w; ++x)
                img.px[static_cast<std::size_t>(y) * c->w + x] = row[x] & 0xFFFFFF;
        }
        SDL_FreeSurface(c);
        return img;
    }

    // Pixels in [x0, x1) x [y0, y1) (clamped) whose colour differs from `colour` by more
    // than `tolerance` in some channel.
    int countOther(int x0, int y0, int x1, int y1, std::uint32_t colour, int tolerance = 24) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
                if (!near(at(x, y), colour, tolerance)) ++n;
            }
        }
        return n;
    }
    // Pixels inside the bounds, right and bottom edges included, unlike what lies beneath:
    // the colour two pixels left of the bounds at half their height.
    int inkOver(const plat::Rectangle& b) const {
        const std::uint32_t beneath = at(std::max(0, int(b.x) - 2), int(b.y + b.height / 2));
        return countOther(int(b.x), int(b.y), int(b.right()) + 1, int(b.bottom()) + 1, beneath, 40);
    }
    std::size_t distinctColours() const {
        std::vector<std::uint32_t> v = px;
        std::sort(v.begin(), v.end());
        return static_cast<std::size_t>(std::unique(v.begin(), v.end()) - v.begin());
    }
    static bool near(std::uint32_t a, std::uint32_t b, int tol) {
        for (int shift : {0, 8, 16}) {
            int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
            if (std::abs(ca - cb) > tol) return false;
        }
        return true;
    }
};

inline std::filesystem::path shotDir() {
    std::filesystem::path dir = std::filesystem::path(QUENBO_TEST_BINARY_DIR) / "sdl-shots";
    std::filesystem::create_directories(dir);
    return dir;
}

// The desktop backend on SDL's offscreen driver with the software renderer, silent, with a
// store in memory; frames run on a virtual clock (frame k at k * 1000 / 60 ms).
class SdlFixture : public ::testing::Test {
  protected:
    void SetUp() override { start(450, 800); }
    void TearDown() override {
        backend.reset();
        std::error_code ec;
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
    }

    void start(int w, int h) {
        dataDir =
            std::filesystem::temp_directory_path() / ("quenbo-sdl-" + std::to_string(::getpid()));
        settings = settingsWithDataDir(dataDir, "test settings");
        plat::SdlBackendOptions o = offscreenOptions(settings, w, h, storage);
        configure(o);
        backend = std::make_unique<plat::SdlBackend>(o);
    }
    virtual void configure(plat::SdlBackendOptions&) {}

    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame_;
            backend->frame(frame_ * 1000 / 60);
        }
    }
    void runMs(std::int64_t ms) { runFrames(static_cast<int>(ms * 60 / 1000) + 1); }
    std::int64_t nowMs() const { return frame_ * 1000 / 60; }

    // A left button pressed and released at (x, y) in window units; the next frame takes it.
    void pressAt(double x, double y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(x);
        e.button.y = static_cast<int>(y);
        backend->handleEvent(e);
        e.type = SDL_MOUSEBUTTONUP;
        backend->handleEvent(e);
    }
    // The same at the centre of the node's bounds on the stage.
    void pressCentre(const plat::DisplayObject& node) {
        const plat::Rectangle b = plat::globalBounds(node);
        pressAt(b.x + b.width / 2, b.y + b.height / 2);
    }

    // Draws the stage into build/.../sdl-shots/<name>.png and reads the file back.
    Image shot(const std::string& name) {
        const auto path = (shotDir() / (name + ".png")).string();
        std::string error;
        EXPECT_TRUE(backend->saveScreenshot(path, error)) << error;
        return Image::read(path);
    }

    std::shared_ptr<plat::Settings> settings;
    std::filesystem::path dataDir;
    std::shared_ptr<plat::MemoryKeyValueStoreProvider> storage =
        std::make_shared<plat::MemoryKeyValueStoreProvider>();
    std::unique_ptr<plat::SdlBackend> backend;
    std::int64_t frame_ = 0;
};

}  // namespace sdltest
