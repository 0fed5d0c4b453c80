#pragma once
#include <cstdint>
#include <random>

#include "platform/core/RandomSource.h"

namespace plat {

// The default source: a 64-bit Mersenne Twister, seeded from the system's entropy unless
// a seed is given (a seeded run repeats its draws).
class SeededRandom : public RandomSource {
  public:
    SeededRandom();
    explicit SeededRandom(std::uint64_t seed);
    double next() override;

  private:
    std::mt19937_64 engine_;
};

}  // namespace plat
