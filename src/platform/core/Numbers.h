#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace plat {

// Reals to integers, the one way: NaN and infinities give 0, the fraction is cut toward
// zero, and values beyond the integer's range clamp to its ends.
inline std::int32_t toInt32(double v) {
    if (!std::isfinite(v)) return 0;
    v = std::trunc(v);
    if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

inline std::int64_t toInt64(double v) {
    if (!std::isfinite(v)) return 0;
    v = std::trunc(v);
    // 2^63 is exact as a double; anything at or past it clamps.
    if (v <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    if (v >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(v);
}

// The wire's 32-bit integer rule: cut toward zero, then wrap modulo 2^32 (NaN and
// infinities give 0), so 4294967297 reads as 1 and 2147483648 as -2147483648.
inline std::int32_t wrapInt32(double v) {
    if (!std::isfinite(v)) return 0;
    double m = std::fmod(std::trunc(v), 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m));
}

}  // namespace plat
