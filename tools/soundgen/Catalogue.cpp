/*
 * Lists what can be generated without making any of it: each entry carries a closure that renders
 * and encodes when called.
 */
#include "soundgen/Catalogue.h"

#include "soundgen/Effects.h"
#include "soundgen/Encode.h"
#include "soundgen/Music.h"

namespace soundgen {

std::vector<GeneratedFile> generatedFiles() {
    std::vector<GeneratedFile> files;
    std::uint32_t serial = 0x51ab0000;
    for (const auto& e : effectRecipes()) {
        // Points into the recipes' static vector, so it stays valid after the loop.
        const EffectRecipe* recipe = &e;
        // Numbered by position: inserting a recipe changes the later files' bytes.
        const std::uint32_t s = ++serial;
        files.push_back({"resource/sound/" + e.id + ".ogg", e.description,
                         [recipe, s] { return encodeOgg(renderEffect(*recipe), s); }});
    }
    for (const auto& t : trackRecipes()) {
        const TrackRecipe* recipe = &t;
        files.push_back({"resource/music/" + t.file, t.description,
                         [recipe] { return encodeMp3(renderTrack(*recipe), kMusicKbps); }});
    }
    return files;
}

}  // namespace soundgen
