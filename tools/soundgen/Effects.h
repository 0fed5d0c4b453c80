// The game's effect clips, each made from a short description of what it sounds like.
#pragma once
#include <string>
#include <vector>

#include "soundgen/Synth.h"

namespace soundgen {

struct EffectRecipe {
    std::string id;           // the file is resource/sound/<id>.ogg
    std::string description;  // what it sounds like
    Samples (*render)();
};

// Every effect the game has, in a fixed order.
const std::vector<EffectRecipe>& effectRecipes();

// The samples of an effect: rendered, faded at both ends and levelled to the effects'
// common loudness.
Samples renderEffect(const EffectRecipe& recipe);

// The common loudness of the effects (RMS of the loudest 50 ms) and their peak ceiling.
constexpr double kEffectLoudness = 0.18;
constexpr double kEffectCeiling = 0.9;
constexpr double kEffectMaxSeconds = 2.0;

}  // namespace soundgen
