#pragma once
#include <string>

namespace plat {

// The app store's purchase service. A platform without one leaves the slot empty or says
// so through supported(); the game then only writes a diagnostic line.
class PurchaseService {
  public:
    virtual ~PurchaseService() = default;
    virtual bool supported() const = 0;
    // Prepares the store with the app's public key; debug turns the service's own logging
    // on. The key is not a secret, but it is never written to a trace line either.
    virtual void init(const std::string& publicKey, bool debug) = 0;
};

}  // namespace plat
