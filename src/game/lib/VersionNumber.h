#pragma once
#include <cstdint>
#include <string>

// The app's version text and the weight by which two versions compare.
class VersionNumber {
  public:
    VersionNumber() = delete;

    // Three numbers joined by dots, such as "1.0.3".
    static std::string fnGetVersionNumber();
    // a x 100 + b x 10 + c; places above 9 overlap the next one (1.10.0 weighs as 2.0.0).
    static int32_t fnGetVersionWeights(int32_t a, int32_t b, int32_t c);
    // The weight of a version text: its first three parts, a missing or non-numeric part
    // counting as 0 ("2.1" weighs 210).
    static int32_t fnGetVersionWeights(const std::string& version);
};
