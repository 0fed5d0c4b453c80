#pragma once
#include "gameserver/Routes.h"

// "/iap": a store receipt checked against the store's public key and credited once.
namespace gs {

namespace code {
inline constexpr int kReceiptForged = -5;        // signature or signed data do not check out
inline constexpr int kReceiptUnknownPack = -6;   // not one of the packs on sale
inline constexpr int kReceiptOtherAccount = -7;  // the order was credited to another account
}  // namespace code

void addIapRoutes(RouteHandlers& routes);

}  // namespace gs
