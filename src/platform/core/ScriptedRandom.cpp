/*
 * Hands out scripted numbers by walking a position through a checked list. Both ways of setting
 * the list go through the same check, so next() can rely on at least one value.
 */
#include "platform/core/ScriptedRandom.h"

#include <stdexcept>
#include <string>

namespace plat {

namespace {
void check(const std::vector<double>& values) {
    if (values.empty()) throw std::invalid_argument("ScriptedRandom: no values");
    for (double v : values) {
        // Written as a negated range so that NaN is refused too.
        if (!(v >= 0.0 && v < 1.0)) {
            throw std::invalid_argument("ScriptedRandom: " + std::to_string(v) +
                                        " is outside [0, 1)");
        }
    }
}
}  // namespace

ScriptedRandom::ScriptedRandom(std::vector<double> values, AtEnd atEnd)
    : values_(std::move(values)), atEnd_(atEnd) {
    check(values_);
}

double ScriptedRandom::next() {
    ++draws_;
    if (pos_ >= values_.size()) {
        if (atEnd_ == AtEnd::RepeatLast) return values_.back();
        pos_ = 0;
    }
    return values_[pos_++];
}

void ScriptedRandom::script(std::vector<double> values) {
    // Checked before anything changes, so a bad list leaves the old script running.
    check(values);
    values_ = std::move(values);
    pos_ = 0;
}

}  // namespace plat
