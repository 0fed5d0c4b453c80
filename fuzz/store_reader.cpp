// Any bytes as the store file: opening, reading and writing must never crash, and a file
// that is not a store must end up moved aside.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Trace.h"
#include "platform/storage/SqliteKeyValueStore.h"

namespace {

// The lambda runs on the first call, so all inputs of a run share one folder and the trace output
// is silenced once. mkdtemp replaces the X's inside tmpl itself, hence the path is built from tmpl
// after that call.
const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "store-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        plat::setTraceSink([](const std::string&) {});
        return std::filesystem::path(tmpl);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& dir = folder();
    // Clears what the previous input left behind, so that a result depends on the present bytes
    // alone.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::filesystem::remove_all(entry.path());
    }
    const std::string path = (dir / "LocalSave.sqlite").string();
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the store opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        plat::SqliteKeyValueStore store(path, "LocalSave");
        for (const auto& key : store.keys()) (void)store.get(key);
        store.set("UUID", "0123456789ABCDEF");
        store.set("MUSIC_MUTE", true);
        // A persistent store must give back what was just set; abort is what the fuzzer counts as
        // a failure.
        if (store.persistent() && store.get("UUID") != plat::StoreValue("0123456789ABCDEF")) {
            std::abort();
        }
    }
    return 0;
}
