#pragma once
#include <string>

namespace plat {

// The runtime's text of a number: the shortest decimal text that reads back as the same
// 64-bit real. Whole numbers below 1e21 in plain digits, fractions with no trailing zeros
// ("1.5", "999.999", "0.000001"), exponent form outside that range ("1e+21", "1e-7"),
// "-" for negatives, "0" for negative zero, "NaN", "Infinity", "-Infinity".
std::string numberToString(double value);

}  // namespace plat
