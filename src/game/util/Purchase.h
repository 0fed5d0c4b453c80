#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Callback.h"
#include "platform/core/Object.h"

namespace plat {
class Event;
class PurchaseService;
}  // namespace plat

// The wrapper of the store purchase service, one instance. Start-up initialises it with
// the store key; where the service is not supported it only writes a diagnostic line.
// A purchase is consumed only once the game server has credited its receipt: until then
// the store keeps it pending, and the next run sends it again.
class Purchase : public plat::Object {
    struct Token {
        explicit Token() = default;
    };

  public:
    using Success = plat::Callback<const nlohmann::json&>;
    using Failure = plat::Callback<const std::string&>;

    explicit Purchase(Token) {}
    static std::shared_ptr<Purchase> instance();

    // Initialises the service with the key and its debug mode off.
    void init(const std::string& key);
    // Buys item_id: onSuccess gets the purchase ("receiptType", "receipt", "productId"),
    // onFail a text naming the failed step. Replaces the callbacks of an earlier purchase.
    void inAppPurchase(const std::string& item_id, Success onSuccess, Failure onFail);
    // Asks for the product information of iapId: rev gets each of its purchases that the
    // store holds paid and not consumed; err the notice's type, " = " and its text.
    void fixConsume(const std::string& iapId, Success rev, Failure err);
    // Consumes a purchase that the server has credited. False (with onFail's text) when
    // there is no service, the store refused or the purchase has no signed data.
    bool consume(const nlohmann::json& purchase, const Failure& onFail = nullptr);
    // Stops listening to the four purchase notices.
    void destory();
    // Forgets the callbacks of a run, so that a new run starts clean (tests).
    void fnResetForTest();

  private:
    std::shared_ptr<plat::PurchaseService> service() const;
    void listenToPurchases(plat::PurchaseService& s, bool on);
    void onPurchaseSucceeded(plat::Event& event);
    void onPurchaseFailed(plat::Event& event);
    void onPurchasesSwitched(plat::Event& event);
    void onProductsReceived(plat::Event& event);
    void onProductsFailed(plat::Event& event);

    Success m_onSuccess;
    Failure m_onFail;
    Success m_rev;
    Failure m_err;
};
