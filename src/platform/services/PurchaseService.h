#pragma once
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace plat {

// A notice of the purchase service; text is the service's own (JSON for the success and the
// product information, a message otherwise).
class PurchaseEvent : public Event {
  public:
    PurchaseEvent(std::string type, std::string text)
        : Event(std::move(type)), text(std::move(text)) {}
    std::string text;

    static constexpr const char* PURCHASE_SUCCEEDED = "purchaseSucceeded";
    static constexpr const char* PURCHASE_FAILED = "purchaseFailed";
    static constexpr const char* PURCHASES_ENABLED = "purchasesEnabled";
    static constexpr const char* PURCHASES_DISABLED = "purchasesDisabled";
    static constexpr const char* PRODUCTS_RECEIVED = "productsReceived";
    static constexpr const char* PRODUCTS_FAILED = "productsFailed";
};

// The app store's purchase service. A platform without one leaves the slot empty or says
// so through supported(); the game then only writes a diagnostic line. Outcomes arrive as
// notices on a later frame, never inside the call that asked.
//
// A purchase succeeded notice carries {"receiptType", "productId", "receipt": {"signedData":
// JSON text, "signature": Base64}}. The product information notice carries {"products": [...],
// "purchases": [purchase, ...]}, the purchases of those products paid and not yet consumed.
class PurchaseService : public EventDispatcher {
  public:
    ~PurchaseService() override = default;
    virtual bool supported() const = 0;
    // Prepares the store with the app's public key; debug turns the service's own logging
    // on. The key is not a secret, but it is never written to a trace line either.
    virtual void init(const std::string& publicKey, bool debug) = 0;
    // Opens the store's buy dialog for one product.
    virtual void purchase(const std::string& productId) = 0;
    virtual void requestProducts(const std::vector<std::string>& productIds,
                                 const std::vector<std::string>& subscriptionIds) = 0;
    // Consumes a paid purchase, given its product and its receipt object as JSON text; false
    // when the store knows no such unconsumed purchase.
    virtual bool consume(const std::string& productId, const std::string& receiptJson) = 0;
};

}  // namespace plat
