#pragma once
#include <cstddef>
#include <string>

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

// The rules both sign-ups hold an identifier and a nickname to: an identifier of letters,
// digits, "-" and "_" up to kMaxUuidLength; a nickname of UTF-8 without control characters,
// 1 to kMaxNicknameUnits UTF-16 units, not only spaces.
bool usableUuid(const std::string& uuid);
bool usableNickname(const std::string& name);

}  // namespace gs
