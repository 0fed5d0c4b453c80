// Every file the generator writes under resource/, and how to make each one's bytes.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace soundgen {

struct GeneratedFile {
    std::string path;  // relative to the root, e.g. "resource/sound/000.ogg"
    std::string description;
    std::function<std::string()> make;  // the file's bytes
};

std::vector<GeneratedFile> generatedFiles();

constexpr int kMusicKbps = 80;

}  // namespace soundgen
