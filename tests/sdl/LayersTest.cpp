// The game stands on platform interfaces only: nothing of SDL is reachable from src/game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

TEST(LayersTest, NoFileOfTheGameIncludesAnSdlHeaderOrTheDesktopBackend) {
    const std::filesystem::path game = std::filesystem::path(QUENBO_SOURCE_DIR) / "src/game";
    ASSERT_TRUE(std::filesystem::is_directory(game));
    const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<std::string> offenders;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string header = m[1];
            // rfind() from position 0 tests for a prefix, so "SDL.h" and "SDL2/SDL.h" both match.
            if (header.rfind("SDL", 0) == 0 || header.find("/SDL") != std::string::npos ||
                header.find("platform/backend/") != std::string::npos) {
                offenders.push_back(entry.path().string() + ": " + header);
            }
        }
    }
    // With no file read, an empty list of offenders would prove nothing.
    EXPECT_GT(files, 0);
    // gtest evaluates the streamed message only on failure, when front() has an element.
    EXPECT_TRUE(offenders.empty()) << offenders.front();
}

}  // namespace
