// The voices the effects and the music are played on. Each renders one note into fresh
// samples: `seconds` is how long the note is held; the sound may ring on after it.
#pragma once
#include <cstdint>

#include "soundgen/Synth.h"

namespace soundgen {

// A struck metal bar (two-operator FM); `brightness` scales the modulation.
Samples bell(double hz, double seconds, double halfLife, double brightness = 1.0,
             double ratio = 3.5);
// A plucked string (Karplus-Strong), its noise from `seed`.
Samples pluck(double hz, double seconds, std::uint32_t seed, double damping = 0.996);
// Two detuned saws through a low-pass: soft pad or, short and bright, brass.
Samples pad(double hz, double seconds, double cutoffHz, double attack, double release);
// A square or triangle lead with a slow vibrato.
Samples lead(double hz, double seconds, bool squareWave, double cutoffHz);
// A saw bass with a sine below it.
Samples bass(double hz, double seconds, double cutoffHz, double release = 0.05);
// A pitch that glides from `fromHz` to `toHz` over the note, a struck envelope.
Samples glide(double fromHz, double toHz, double seconds, double halfLife, bool squareWave);
// Band-passed noise whose centre moves from `fromHz` to `toHz`; `attack` of the whole.
Samples swish(double fromHz, double toHz, double seconds, double q, double attack,
              std::uint32_t seed);
// Drums.
Samples kick(double gain = 1.0);
Samples snare(std::uint32_t seed);
Samples hat(std::uint32_t seed, double seconds = 0.04);
Samples tick(double hz, std::uint32_t seed);
Samples tom(double hz);

}  // namespace soundgen
