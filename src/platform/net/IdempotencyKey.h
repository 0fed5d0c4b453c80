#pragma once
#include <string>

namespace plat {

// The request header naming one operation: new for each operation, the same on its retries.
inline constexpr const char* kIdempotencyKeyHeader = "Idempotency-Key";

// A new key: 128 bits of the system's secure random generator as 32 hexadecimal digits.
// Throws std::runtime_error when the generator has no bytes to give.
std::string newIdempotencyKey();

}  // namespace plat
