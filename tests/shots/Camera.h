// The desktop renderer drawing a headless app's stage off-screen, into PNG files: the window's
// own drawing code on a surface in memory, so what a picture shows is what the window shows.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/backend/sdl/SdlTextCache.h"
#include "platform/core/Settings.h"
#include "platform/display/Stage.h"

namespace shots {

class Camera {
  public:
    Camera(int w, int h) {
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) {
            std::cerr << "shots: no software renderer: " << SDL_GetError() << "\n";
            std::exit(3);
        }
        const auto settings = plat::Settings::load(plat::Settings::sourceTreeFile());
        text_ =
            std::make_unique<plat::SdlTextCache>(renderer_, settings->path("FONT_TEXT").string());
        draw_ = std::make_unique<plat::SdlRenderer>(renderer_, *text_, nullptr);
    }
    ~Camera() {
        draw_.reset();
        text_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        TTF_Quit();
    }
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // The folder the pictures go to: $SHOTS_DIR, else "shots" in the working folder.
    static std::filesystem::path folder() {
        const char* dir = std::getenv("SHOTS_DIR");
        std::filesystem::path p = dir && *dir ? dir : "shots";
        std::filesystem::create_directories(p);
        return p;
    }

    void setLanguage(const std::string& tag) { draw_->setLanguage(tag); }
    // Draws the stage and writes <folder>/<name>.png.
    void shoot(plat::Stage& stage, const std::string& name) {
        draw_->draw(stage, 1.0);
        const auto path = (folder() / (name + ".png")).string();
        if (IMG_SavePNG(surface_, path.c_str()) != 0)
            std::cerr << "shots: " << path << ": " << SDL_GetError() << "\n";
        else
            std::cout << "shots: " << path << "\n";
    }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<plat::SdlTextCache> text_;
    std::unique_ptr<plat::SdlRenderer> draw_;
};

}  // namespace shots
