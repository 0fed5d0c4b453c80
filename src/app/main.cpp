// quenbo: the desktop client. One window, the game on the SDL platform.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "Quenbo_Tarnex.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Settings.h"
#include "platform/display/ArtLibrary.h"
#include "platform/services/Application.h"

namespace {

// The handlers do nothing but set these flags, because little else is allowed inside a signal
// handler. The after-frame callback in main reads them and does the real work.
volatile std::sig_atomic_t g_shot = 0;
volatile std::sig_atomic_t g_quit = 0;
void onShotSignal(int) {
    g_shot = 1;
}
void onQuitSignal(int) {
    g_quit = 1;
}

// Returns the exit code 2, so that a caller can print the problem and leave main in one statement.
// The --help branch ignores it and returns 0.
int usage(const std::string& problem) {
    std::cerr << "quenbo: " << problem << "\n"
              << "usage: quenbo [--settings FILE] [--window WxH] [--frames N] [--screenshot FILE]\n"
              << "              [--art-labels]\n"
              << "  --settings FILE    the settings (default: config/settings.json, or\n"
              << "                     $QUENBO_SETTINGS)\n"
              << "  --window WxH       the window's size at start (default 450x800)\n"
              << "  --frames N         stop after N frames (scripted runs)\n"
              << "  --screenshot FILE  write the window as PNG when the run ends, and at\n"
              << "                     each SIGUSR1\n"
              << "  --art-labels       show each art box's symbol name, frame and button\n"
              << "                     state (for testers; also the setting ART_LABELS)\n";
    return 2;
}

// Reads "WxH" and checks the range. a and b count the characters stoi consumed, which rejects
// trailing text: "450x800" gives a = 3 and b = 3, while "450x80a" gives b = 2 and fails. An empty
// or overflowing number throws and ends as false. w and h may already be changed when it fails, so
// a caller must not use them then.
bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        std::size_t a = 0, b = 0;
        w = std::stoi(text.substr(0, x), &a);
        h = std::stoi(text.substr(x + 1), &b);
        return a == x && b == text.size() - x - 1 && w >= 120 && h >= 200 && w <= 8192 && h <= 8192;
    } catch (...) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    int width = 450, height = 800, frames = 0;
    bool artLabels = false;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop doesn't read the value as an
        // option.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            usage("the desktop client");
            return 0;
        } else if (arg == "--settings") {
            // The value is only skipped here; Settings::locate gets the same argc and argv and
            // finds the file itself.
            if (!value()) return usage("--settings needs a file");
        } else if (arg.rfind("--settings=", 0) == 0) {
            // read by Settings::locate
        } else if (arg == "--window") {
            auto v = value();
            if (!v || !parseSize(*v, width, height))
                return usage("--window needs WxH, e.g. 450x800");
        } else if (arg == "--frames") {
            auto v = value();
            try {
                // A missing value and a text that is no number both become -1, so one check below
                // refuses them together with 0 and negatives. Without the option frames stays 0.
                frames = v ? std::stoi(*v) : -1;
            } catch (...) {
                frames = -1;
            }
            if (frames <= 0) return usage("--frames needs a positive number");
        } else if (arg == "--art-labels") {
            artLabels = true;
        } else if (arg == "--screenshot") {
            auto v = value();
            if (!v || v->empty()) return usage("--screenshot needs a file");
            screenshot = *v;
        } else {
            return usage("unknown option " + arg);
        }
    }

    plat::SdlBackendOptions options;
    try {
        // Exit codes: 2 for a bad option, settings or art, 3 when SDL is unavailable, and 1 for an
        // exception once the game is being created or run.
        options.settings = plat::Settings::load(plat::Settings::locate(argc, argv));
    } catch (const plat::SettingsError& e) {
        std::cerr << "quenbo: " << e.what() << "\n";
        return 2;
    }
    options.windowWidth = width;
    options.windowHeight = height;
    options.artLabels = artLabels;

    std::unique_ptr<plat::SdlBackend> backend;
    try {
        backend = std::make_unique<plat::SdlBackend>(options);
    } catch (const plat::SdlUnavailable& e) {
        std::cerr << "quenbo: " << e.what() << "\n";
        return 3;
    } catch (const plat::ArtError& e) {
        std::cerr << "quenbo: " << e.what() << "\n";
        return 2;
    } catch (const plat::SettingsError& e) {
        std::cerr << "quenbo: " << e.what() << "\n";
        return 2;
    }

    // Set after the backend is built, so that these handlers replace any that were installed
    // during its start.
    std::signal(SIGINT, onQuitSignal);
    std::signal(SIGTERM, onQuitSignal);
    // Without a screenshot file SIGUSR1 keeps its default action, which ends the process.
    if (!screenshot.empty()) std::signal(SIGUSR1, onShotSignal);
    // A failed screenshot is reported but leaves the exit code alone.
    auto shoot = [&] {
        std::string error;
        if (!backend->saveScreenshot(screenshot, error))
            std::cerr << "quenbo: screenshot " << screenshot << ": " << error << "\n";
    };
    backend->setAfterFrame([&] {
        if (g_quit) backend->platform().app->exit();
        if (g_shot) {
            // Cleared before the picture is written: a signal that arrives during the save then
            // asks for another one instead of being lost.
            g_shot = 0;
            shoot();
        }
    });

    int code = 0;
    try {
        // The game is held by this local until the final screenshot is taken, and it goes before
        // the backend, which is declared outside the try block.
        auto game = plat::create<Quenbo_Tarnex>(backend->stage());
        backend->run(frames);
        if (!screenshot.empty()) shoot();
    } catch (const std::exception& e) {
        std::cerr << "quenbo: " << e.what() << "\n";
        code = 1;
    }
    return code;
}
