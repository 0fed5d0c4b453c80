// quenbo-soundgen: writes the game's effects and music under resource/, made from their
// recipes; --check compares instead of writing.
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "soundgen/Catalogue.h"

namespace {

int usage() {
    std::cerr << "usage: quenbo-soundgen [--root DIR] [--check] [--list]\n"
              << "  --root DIR  where resource/ is (default: the source tree)\n"
              << "  --check     compare the files there with freshly made ones, write nothing\n"
              << "  --list      print each file and what it sounds like\n";
    return 2;
}

// Gives an empty string when the file can't be opened, so under --check a missing file counts as
// differing from any recipe that yields bytes.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = QUENBO_SOURCE_DIR;
    bool check = false, list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A trailing --root without a directory fails this test and falls through to the usage
        // message and exit code 2.
        if (arg == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (arg == "--check") {
            check = true;
        } else if (arg == "--list") {
            list = true;
        } else {
            return usage();
        }
    }
    const auto files = soundgen::generatedFiles();
    // Listing returns before any sound is made, and wins over --check when both are given.
    if (list) {
        for (const auto& f : files) std::cout << f.path << "  " << f.description << "\n";
        return 0;
    }
    std::vector<std::future<std::string>> made;
    // Each recipe starts at once on a thread of its own, so the recipes must not share mutable
    // state.
    for (const auto& f : files) made.push_back(std::async(std::launch::async, f.make));
    int differ = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Results are taken in list order, whichever finishes first, so the output order is
        // stable; an exception thrown by a recipe resurfaces here.
        const std::string bytes = made[i].get();
        const auto path = root / files[i].path;
        if (check) {
            if (readFile(path) != bytes) {
                std::cerr << "quenbo-soundgen: " << files[i].path << " differs from its recipe\n";
                ++differ;
            }
            continue;
        }
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "quenbo-soundgen: cannot write " << path << "\n";
            // Leaving early still waits for the remaining recipes, because the destructor of a
            // future from std::async blocks until its task ends. Files written before this one
            // stay in place.
            return 1;
        }
        std::cout << files[i].path << "  " << bytes.size() << " bytes\n";
    }
    if (check) {
        std::cout << files.size() - differ << " of " << files.size() << " files match\n";
        // With 3 of 10 files differing, the line above prints "7 of 10 files match" and the exit
        // code is 1, so a script can rely on it.
        return differ ? 1 : 0;
    }
    return 0;
}
