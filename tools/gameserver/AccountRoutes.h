#pragma once
#include <cstddef>

namespace gs {

namespace code {
// "/users/signup"
inline constexpr int kSignupRefused = -2;  // identifier, nickname or device unusable
inline constexpr int kNicknameInUse = -3;
// "/users/signin"
inline constexpr int kNoAccount = -2;  // no account for that identifier
}  // namespace code

inline constexpr int kMaxNicknameUnits = 14;  // as the client counts: UTF-16 units
inline constexpr std::size_t kMaxUuidLength = 64;

}  // namespace gs
