// The desktop backend set up for scripted runs: SDL's window-less drivers, a hidden window
// drawn by the software renderer, no sound. The SDL tests and the desktop benchmarks share it.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/headless/ScriptedRuntimeFacts.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Settings.h"

namespace sdltest {

// The source tree's settings with the data kept in `dataDir`; `label` names them in errors.
inline std::shared_ptr<plat::Settings> settingsWithDataDir(const std::filesystem::path& dataDir,
                                                           const std::string& label) {
    auto values = plat::Settings::readJson(plat::Settings::sourceTreeFile());
    values["DATA_DIR"] = dataDir.string();
    return plat::Settings::fromJson(values, label,
                                    plat::Settings::sourceTreeFile().parent_path().parent_path());
}

// A hidden w x h window with the software renderer, silent, keeping its stores in `storage`.
// SDL's "dummy" drivers unless the environment chose other headless ones ("offscreen").
inline plat::SdlBackendOptions offscreenOptions(
    std::shared_ptr<plat::Settings> settings, int w, int h,
    std::shared_ptr<plat::KeyValueStoreProvider> storage) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    plat::SdlBackendOptions o;
    o.settings = std::move(settings);
    o.windowWidth = w;
    o.windowHeight = h;
    o.hidden = true;
    o.softwareRenderer = true;
    o.sound = false;
    o.storage = std::move(storage);
    return o;
}

// A desktop in English, as the game sees it.
inline std::shared_ptr<plat::ScriptedRuntimeFacts> englishDesktopFacts() {
    auto facts = std::make_shared<plat::ScriptedRuntimeFacts>();
    facts->languageCode = "en";
    facts->manufacturerText = "Linux desktop";
    return facts;
}

}  // namespace sdltest
