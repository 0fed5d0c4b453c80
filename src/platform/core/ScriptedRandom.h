#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/RandomSource.h"

namespace plat {

// A source for tests: hands out the given values in order. When they run out it either
// keeps repeating the last one (the default) or starts over from the first.
class ScriptedRandom : public RandomSource {
  public:
    enum class AtEnd { RepeatLast, Cycle };

    // Every value must lie in [0, 1) and the list may not be empty (std::invalid_argument).
    explicit ScriptedRandom(std::vector<double> values, AtEnd atEnd = AtEnd::RepeatLast);

    double next() override;

    // Replaces the script and starts it from its first value.
    void script(std::vector<double> values);
    std::size_t draws() const { return draws_; }

  private:
    std::vector<double> values_;
    AtEnd atEnd_;
    std::size_t pos_ = 0;
    std::size_t draws_ = 0;
};

}  // namespace plat
