#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// An easing curve: progress 0..1 of time to progress of the value, with f(0) = 0 and
// f(1) = 1 (back and elastic curves leave 0..1 in between).
using EaseFn = double (*)(double);

// The curve of that name ("linear", "easeInQuad", "easeOutBounce", ...); null if unknown.
EaseFn findEase(std::string_view name);

// As findEase, but an unknown name runs linear and is traced the first time it is seen.
EaseFn easeOrLinear(std::string_view name);

// Every known name, for tests and tools.
const std::vector<std::string>& easeNames();

}  // namespace plat
