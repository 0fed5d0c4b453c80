#pragma once
#include "gameserver/Routes.h"

// Facebook binding and sign-up, the friends' records and the money ranking. A Facebook id
// is believed only with an access token that the Graph stand-in issued to that id.
namespace gs {

namespace code {
// "/users/bind", "/users/facebook_signup"
inline constexpr int kFacebookRefused = -5;  // the token is not that Facebook id's
inline constexpr int kBoundElsewhere = -6;   // the account is bound to another Facebook id
// "/users/bind"
inline constexpr int kBindNoAccount = -2;
// "/users/facebook_signup" also answers kSignupRefused for an identifier, or a Graph name,
// that the plain sign-up would refuse.
}  // namespace code

inline constexpr int kRankLength = 50;  // entries of the money ranking

// "/users/bind", "/users/facebook_signup", "/users/facebook", "/rank/money"
void addFacebookRoutes(RouteHandlers& routes);

}  // namespace gs
