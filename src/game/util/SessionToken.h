#pragma once
#include <string>

// The token the server gave the signed-in player, as the requests send it.
class SessionToken {
  public:
    SessionToken() = delete;

    // Empty without a player or before the sign-in.
    static std::string fnOfPlayer();
};
