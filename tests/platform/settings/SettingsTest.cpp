/*
 * Checks how settings are found, read and validated. Most tests start from the source tree's own
 * settings file, change a key or two and hand the result over either in memory or through a file
 * in a scratch folder. Failures are expected as exceptions whose text names the file and, for a
 * bad value, the key. The build must define the source folder, the scratch folder and the default
 * for development builds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Settings.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using plat::Settings;
using plat::SettingsError;

// Parses the file anew on each call, so a test can edit its copy without affecting another.
json defaults() {
    return Settings::readJson(Settings::sourceTreeFile());
}

// A folder of its own per test, removed afterwards.
class SettingsFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(QUENBO_TEST_BINARY_DIR) / "settings-test" / info->name();
        // Cleared before use as well, since a run that was aborted never reached TearDown and may
        // have left files behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "config");
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path write(const std::string& text) {
        fs::path p = dir_ / "config" / "settings.json";
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is returned. A second call in the same test replaces the first text.
        std::ofstream(p) << text;
        return p;
    }
    fs::path dir_;
};

TEST(Settings, TheLocalPlayDefaultsLoad) {
    auto s = Settings::load(Settings::sourceTreeFile());
    EXPECT_EQ(s->text("SERVER_URL"), "http://127.0.0.1:8787");
    EXPECT_EQ(s->text("CIPHER_KEY").size(), 8u);
    EXPECT_EQ(s->integer("SESSION_TIME"), 10000);
    EXPECT_EQ(s->text("APP_ID"), "com.quenbo.tarnex");
    EXPECT_EQ(s->text("LANGUAGE"), "");
    EXPECT_TRUE(s->isNull("DEV_BUILD"));
    // DEV_BUILD is null in the file, and null means that the build's own default decides.
    EXPECT_EQ(s->devBuild(), static_cast<bool>(QUENBO_DEV_BUILD_DEFAULT));
    // Relative paths count from the folder above config/.
    EXPECT_EQ(s->path("DATA_DIR"), (fs::path(QUENBO_SOURCE_DIR) / "data").lexically_normal());
    EXPECT_EQ(s->path("FONT_TEXT"), fs::path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"));
}

TEST(Settings, EachBadValueStopsStartUpNamingTheFileAndTheKey) {
    struct Case {
        const char* key;
        json value;  // null json with remove = true drops the key
        bool remove;
    } cases[] = {
        {"SERVER_URL", nullptr, true},
        {"SERVER_URL", 8787, false},
        {"SERVER_URL", "127.0.0.1:8787", false},
        {"SERVER_URL", "http://127.0.0.1:8787/", false},
        {"CIPHER_KEY", nullptr, true},
        {"CIPHER_KEY", "3571624", false},
        {"CIPHER_KEY", "357162489", false},
        {"CIPHER_KEY", "3571624\xc3\xa9", false},  // 8 bytes, not ASCII
        {"CIPHER_KEY", 35716248, false},
        {"SESSION_TIME", "10000", false},
        {"SESSION_TIME", 0, false},
        {"SESSION_TIME", 1.5, false},
        {"DEV_BUILD", "yes", false},
        {"DEV_UUID", "0123456789abcdef", false},
        {"DEV_UUID", "0123456789ABCDE", false},
        {"DATA_DIR", "", false},
        {"FONT_NUMBER", nullptr, true},
        {"LANGUAGE", false, false},
        {"FACEBOOK_GRAPH_URL", "graph", false},
    };
    for (const auto& c : cases) {
        // Fresh defaults for each case keep exactly one key wrong, so the error can't come from a
        // change made by an earlier case.
        json j = defaults();
        if (c.remove) {
            j.erase(c.key);
        } else {
            j[c.key] = c.value;
        }
        try {
            // The JSON is passed in memory; the path is there to be quoted in the message.
            Settings::fromJson(j, "/etc/quenbo/settings.json");
            ADD_FAILURE() << c.key << " " << c.value.dump() << " was accepted";
        } catch (const SettingsError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("/etc/quenbo/settings.json"), std::string::npos) << m;
            EXPECT_NE(m.find(std::string("\"") + c.key + "\""), std::string::npos) << m;
            EXPECT_EQ(e.key(), c.key);
            // The missing and the numeric CIPHER_KEY cases are left out because get<std::string>()
            // throws on a value that isn't a string.
            if (std::string(c.key) == "CIPHER_KEY" && c.value.is_string()) {
                EXPECT_EQ(m.find(c.value.get<std::string>()), std::string::npos)
                    << "the message quotes the key: " << m;
            }
        }
    }
}

TEST(Settings, AcceptedVariants) {
    json j = defaults();
    j["DEV_BUILD"] = true;
    j["SERVER_URL"] = "https://game.example.com";
    // Eight ASCII characters are enough; a space and punctuation are allowed among them.
    j["CIPHER_KEY"] = "ab!d ~Z9";
    j["EXTRA_NOTE"] = "kept";
    // The third argument is the folder that relative paths count from: DATA_DIR, still "data" from
    // the defaults, becomes /opt/quenbo/data.
    auto s = Settings::fromJson(j, "memory", "/opt/quenbo");
    EXPECT_TRUE(s->devBuild());
    EXPECT_EQ(s->text("EXTRA_NOTE"), "kept");
    EXPECT_EQ(s->path("DATA_DIR"), fs::path("/opt/quenbo/data"));
    // An unexpected type or an absent key is reported when it is asked for, by the same exception
    // as a bad file.
    EXPECT_THROW(s->integer("APP_ID"), SettingsError);
    EXPECT_THROW(s->text("NO_SUCH_KEY"), SettingsError);
}

TEST_F(SettingsFiles, MissingMalformedOrNonObjectFilesAreNamed) {
    const fs::path missing = dir_ / "config" / "absent.json";
    struct Case {
        const char* text;  // nullptr: the file doesn't exist
        const char* problem;
    } cases[] = {
        {nullptr, "cannot be read"},
        {"{ \"SERVER_URL\": ", "not valid JSON"},
        {"[1, 2]", "JSON object"},
        {"", "not valid JSON"},
    };
    for (const auto& c : cases) {
        // The missing path is never written by this test, so a null text exercises the read
        // failure and an empty text the parse failure.
        fs::path p = c.text ? write(c.text) : missing;
        try {
            Settings::load(p);
            ADD_FAILURE() << "loaded " << (c.text ? c.text : "(missing)");
        } catch (const SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(p.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST_F(SettingsFiles, AFileOnDiskResolvesPathsFromTheFolderAboveIt) {
    json j = defaults();
    // No saves folder is created here: the ".." has to be folded away in the path itself to give
    // the data folder beside config/.
    j["DATA_DIR"] = "saves/../data";
    auto s = Settings::load(write(j.dump()));
    EXPECT_EQ(s->path("DATA_DIR"), (dir_ / "data").lexically_normal());
}

TEST_F(SettingsFiles, LocateTakesTheArgumentThenTheEnvironmentThenTheDefault) {
    const std::string file = write(defaults().dump()).string();
    // This file is never created. Locating picks a path without requiring that the environment's
    // choice exists.
    const std::string envFile = (dir_ / "env.json").string();
    ::unsetenv("QUENBO_SETTINGS");
    {
        const char* argv[] = {"quenbo", "--settings", file.c_str()};
        EXPECT_EQ(Settings::locate(3, argv), fs::path(file));
        // Kept in a named string because argv2 holds a pointer into it.
        const std::string eq = "--settings=" + file;
        const char* argv2[] = {"quenbo", eq.c_str()};
        EXPECT_EQ(Settings::locate(2, argv2), fs::path(file));
        // The flag without a value is an error and doesn't fall through to the environment or the
        // default.
        const char* bad[] = {"quenbo", "--settings"};
        EXPECT_THROW(Settings::locate(2, bad), SettingsError);
    }
    const char* plain[] = {"quenbo"};
    // Neither beside this test program nor above it: the source tree's.
    EXPECT_EQ(Settings::locate(1, plain), Settings::sourceTreeFile());
    ::setenv("QUENBO_SETTINGS", envFile.c_str(), 1);
    EXPECT_EQ(Settings::locate(1, plain), fs::path(envFile));
    const char* both[] = {"quenbo", "--settings", file.c_str()};
    // The variable is still set here, so this shows that the argument wins over it.
    EXPECT_EQ(Settings::locate(3, both), fs::path(file));
    ::unsetenv("QUENBO_SETTINGS");
}

}  // namespace
