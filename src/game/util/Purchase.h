#pragma once
#include <memory>
#include <string>

#include "platform/core/Object.h"

// The wrapper of the store purchase service, one instance. Start-up initialises it with
// the store key; where the service is not supported it only writes a diagnostic line.
class Purchase : public plat::Object {
    struct Token {};

  public:
    explicit Purchase(Token) {}
    static std::shared_ptr<Purchase> instance();

    // Initialises the service with the key and its debug mode off.
    void init(const std::string& key);
};
