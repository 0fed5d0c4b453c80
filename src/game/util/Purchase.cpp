#include "util/Purchase.h"

#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/services/PurchaseService.h"

std::shared_ptr<Purchase> Purchase::instance() {
    static std::shared_ptr<Purchase> one = plat::create<Purchase>(Token{});
    return one;
}

void Purchase::init(const std::string& key) {
    auto service = plat::hasPlatform() ? plat::platform().purchase : nullptr;
    if (!service || !service->supported()) {
        plat::trace("Purchase: the store purchase service is not supported here");
        return;
    }
    service->init(key, false);
}
