// The fuzz runs can only find what they reach and only report what stops them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/storage/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = QUENBO_SOURCE_DIR;

// A sanitizer that carries on after a fault leaves neither a failed run nor a reproducer.
TEST(FuzzSetup, EveryFaultStopsTheFuzzRun) {
    std::ifstream in(kSource / "CMakePresets.json");
    ASSERT_TRUE(in);
    const auto presets = nlohmann::json::parse(in);
    bool found = false;
    for (const auto& p : presets.at("configurePresets")) {
        if (p.value("name", "") != "fuzz") continue;
        found = true;
        const std::string flags = p.at("cacheVariables").value("CMAKE_CXX_FLAGS", "");
        EXPECT_NE(flags.find("-fno-sanitize-recover=all"), std::string::npos) << flags;
    }
    EXPECT_TRUE(found);
}

// The store reader's seeds are whole stores, so that mutations start past the "not a
// database" check; between them they hold every kind of value.
TEST(FuzzSetup, StoreReaderSeedsAreStoresOfEveryKind) {
    const fs::path seeds = kSource / "fuzz" / "corpus" / "store_reader";
    std::string tmpl = (fs::temp_directory_path() / "fuzz-seeds-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    std::vector<std::string> traces;
    plat::setTraceSink([&](const std::string& line) { traces.push_back(line); });

    int files = 0;
    using Kind = plat::StoreValue::Kind;
    std::set<Kind> kinds;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(seeds, ec)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        const fs::path copy = dir / "LocalSave.sqlite";
        fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
        {
            plat::SqliteKeyValueStore store(copy.string(), "LocalSave");
            EXPECT_TRUE(store.persistent());
            for (const auto& key : store.keys()) {
                const auto value = store.get(key);
                ASSERT_TRUE(value);
                kinds.insert(value->kind());
            }
        }
        EXPECT_EQ(traces, std::vector<std::string>{});  // nothing moved aside
        traces.clear();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    plat::setTraceSink(nullptr);
    fs::remove_all(dir);
    EXPECT_FALSE(ec) << seeds << ": " << ec.message();
    EXPECT_GE(files, 3);
    EXPECT_EQ(kinds, (std::set<Kind>{Kind::Text, Kind::Flag, Kind::Integer}));
}

}  // namespace
