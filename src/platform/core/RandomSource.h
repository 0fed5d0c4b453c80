#pragma once

namespace plat {

// Every random choice of the game draws from this; tests install a scripted source.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1).
    virtual double next() = 0;
};

}  // namespace plat
