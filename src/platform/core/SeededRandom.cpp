#include "platform/core/SeededRandom.h"

namespace plat {

namespace {
std::uint64_t entropySeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}
}  // namespace

SeededRandom::SeededRandom() : engine_(entropySeed()) {}

SeededRandom::SeededRandom(std::uint64_t seed) : engine_(seed) {}

// The top 53 bits as a fraction: uniform in [0, 1), never 1.
double SeededRandom::next() {
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace plat
