// The game's music: loops made by rules from a chord progression, a bass pattern, drums and
// a melody that follows the chords.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "soundgen/Synth.h"

namespace soundgen {

// A chord of the progression: its root in semitones above the key's tonic, and its kind.
struct Chord {
    int root = 0;
    enum Kind { Major, Minor, Diminished, Dominant7, Minor7 } kind = Major;
};

struct TrackRecipe {
    std::string file;         // the file is resource/music/<file>
    std::string description;  // its character
    int tonic = 57;           // MIDI note of the key's tonic, in the bass's octave
    bool minorKey = false;    // the melody's scale
    double bpm = 100;
    int bars = 16;
    std::vector<Chord> progression;  // one chord a bar, repeated over the bars
    enum Feel { Calm, Driving, Pulsing, Brooding, Quick } feel = Calm;
    std::uint32_t seed = 1;
};

const std::vector<TrackRecipe>& trackRecipes();

double trackSeconds(const TrackRecipe& recipe);

// The loop's samples: exactly trackSeconds long, the ring of the last notes carried over
// to the start, faded in and out over a few milliseconds so a restart joins without a click.
Samples renderTrack(const TrackRecipe& recipe);

constexpr double kMusicLoudness = 0.22;
constexpr double kMusicCeiling = 0.9;
constexpr double kMusicMinSeconds = 30.0;
constexpr double kMusicMaxSeconds = 90.0;

}  // namespace soundgen
