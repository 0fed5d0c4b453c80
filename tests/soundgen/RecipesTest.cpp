// The committed sound files are what their recipes make, byte for byte, so the generator
// can rebuild resource/ and a change to a recipe cannot go unnoticed.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "soundgen/Catalogue.h"
#include "soundgen/Effects.h"
#include "soundgen/Music.h"
#include "soundgen/Synth.h"

namespace {

// Holds the generated sound files to their recipes in both directions and checks the levelling
// they can draw on. One parameterised test per file rebuilds it in memory and compares the bytes
// with the file on disk. The plain tests then look for duplicate paths, stray files under
// resource/, track lengths outside the limits and wrong loudness. The list from generatedFiles()
// drives both the set of tests and their names.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Rebuilt : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Rebuilt, TheCommittedFileIsWhatItsRecipeMakes) {
    // Kept in a local because f refers into it for the rest of the test.
    const auto files = soundgen::generatedFiles();
    ASSERT_LT(GetParam(), files.size());
    const auto& f = files[GetParam()];
    const auto path = std::filesystem::path(QUENBO_SOURCE_DIR) / f.path;
    ASSERT_TRUE(std::filesystem::is_regular_file(path))
        << path << " is missing; build/default/quenbo-soundgen writes it";
    const std::string made = f.make();
    // Catches a recipe that depends on time, unseeded chance or leftover state, which could
    // otherwise match the file only now and then.
    EXPECT_EQ(made, f.make()) << "a second run makes the same bytes";
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
    EXPECT_TRUE(made == readFile(path))
        << f.path << " differs from its recipe; rerun build/default/quenbo-soundgen";
}

std::string fileName(const ::testing::TestParamInfo<std::size_t>& info) {
    std::string name = soundgen::generatedFiles()[info.param].path;
    // Drops the first folder, so "resource/a/b-c.wav" becomes "a_b_c_wav". Without a slash, npos +
    // 1 wraps to 0 and the whole name stays. Paths that differ only in punctuation would give the
    // same test name, which the framework refuses.
    name = name.substr(name.find('/') + 1);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The range excludes its end, so the indices run from 0 to size - 1. The list is built while tests
// are registered, before any test body runs.
INSTANTIATE_TEST_SUITE_P(EveryFile, Rebuilt,
                         ::testing::Range<std::size_t>(0, soundgen::generatedFiles().size()),
                         fileName);

TEST(Recipes, NoGeneratedFileIsLeftOutOrWrittenTwice) {
    std::set<std::string> paths;
    for (const auto& f : soundgen::generatedFiles())
        EXPECT_TRUE(paths.insert(f.path).second) << f.path;
    EXPECT_EQ(paths.size(), 27u) << "22 effects and 5 tracks";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(QUENBO_SOURCE_DIR) / "resource")) {
        if (!entry.is_regular_file()) continue;
        // Made relative to the source folder with forward slashes, the form the recipes' paths
        // have, so that the lookup works on every platform.
        const auto rel =
            std::filesystem::relative(entry.path(), QUENBO_SOURCE_DIR).generic_string();
        EXPECT_TRUE(paths.count(rel)) << rel << " under resource/ has no recipe";
    }
}

TEST(Recipes, TracksLastBetweenHalfAMinuteAndAMinuteAndAHalf) {
    for (const auto& t : soundgen::trackRecipes()) {
        SCOPED_TRACE(t.file);
        const double s = soundgen::trackSeconds(t);
        EXPECT_GE(s, soundgen::kMusicMinSeconds);
        EXPECT_LE(s, soundgen::kMusicMaxSeconds);
    }
}

TEST(Synth, LevellingReachesTheLoudnessAndRoundsOffPeaksBelowTheCeiling) {
    struct Case {
        const char* what;
        double amplitude;
        double target;
    } cases[] = {{"quiet tone raised", 0.01, 0.18},
                 {"loud tone lowered", 0.9, 0.18},
                 {"a target too loud for the ceiling", 0.5, 0.8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        soundgen::Samples s(soundgen::frames(0.5));
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = static_cast<float>(c.amplitude * soundgen::sine(440.0 * i / soundgen::kRate));
        soundgen::level(s, c.target, 0.9);
        EXPECT_LE(soundgen::peak(s), 0.9 + 1e-6);
        // A sine peaks at the square root of 2 times its RMS level. A target of 0.18 needs a peak
        // of about 0.25 and is reachable under 0.9; a target of 0.8 would need about 1.13, so that
        // case only has to end above 0.5, up from about 0.35.
        if (c.target * std::sqrt(2.0) < 0.9)
            EXPECT_NEAR(soundgen::loudness(s), c.target, 0.005);
        else
            EXPECT_GT(soundgen::loudness(s), 0.5) << "as loud as the ceiling lets it";
    }
}

}  // namespace
