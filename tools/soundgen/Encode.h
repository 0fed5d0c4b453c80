// Compressed files of the samples, the same bytes for the same samples.
#pragma once
#include <cstdint>
#include <string>

#include "soundgen/Synth.h"

namespace soundgen {

// Ogg Vorbis, mono at kRate; the stream's serial number is given, not drawn.
std::string encodeOgg(const Samples& samples, std::uint32_t serial, float quality = 0.4f);
// MP3, mono at kRate, constant bit rate, with the encoder's delay in its info tag so that a
// player can start exactly at the first sample.
std::string encodeMp3(const Samples& samples, int kbps);

}  // namespace soundgen
