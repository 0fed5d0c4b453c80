/*
 * Links the game to the store purchase service by callbacks and notices. inAppPurchase() keeps its
 * two callbacks and starts a purchase, whose outcome comes back as a notice to one of the
 * listeners; fixConsume() works the same way with product notices and its own pair of callbacks.
 * consume() is a separate step that the caller takes later with the purchase JSON it was handed.
 * There is one slot for each callback, so a new request replaces the callbacks of the one before.
 */
#include "util/Purchase.h"

#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/services/PurchaseService.h"

namespace {
using Json = nlohmann::json;
using plat::PurchaseEvent;

// The store's signed data of a purchase, parsed; null when it has none or it isn't JSON.
Json signedDataOf(const Json& purchase) {
    if (!purchase.is_object()) return nullptr;
    auto receipt = purchase.find("receipt");
    if (receipt == purchase.end() || !receipt->is_object()) return nullptr;
    auto data = receipt->find("signedData");
    if (data == receipt->end() || !data->is_string()) return nullptr;
    // signedData is JSON inside a JSON string, so it needs a parse of its own. The last argument
    // turns exceptions off: bad text gives a discarded value instead.
    Json parsed = Json::parse(data->get<std::string>(), nullptr, false);
    return parsed.is_discarded() || !parsed.is_object() ? Json(nullptr) : parsed;
}
}  // namespace

std::shared_ptr<Purchase> Purchase::instance() {
    static std::shared_ptr<Purchase> one = plat::create<Purchase>(Token{});
    return one;
}

std::shared_ptr<plat::PurchaseService> Purchase::service() const {
    auto s = plat::hasPlatform() ? plat::platform().purchase : nullptr;
    // An unsupported service counts as none, so callers have a single pointer to test.
    return s && s->supported() ? s : nullptr;
}

void Purchase::init(const std::string& key) {
    auto s = service();
    if (!s) {
        plat::trace("Purchase: the store purchase service is not supported here");
        return;
    }
    s->init(key, false);
}

void Purchase::inAppPurchase(const std::string& item_id, Success onSuccess, Failure onFail) {
    auto s = service();
    if (!s) {
        plat::trace("Purchase: no store purchase service; " + item_id + " not bought");
        return;
    }
    // Listeners and callbacks are set before purchase() is called, so that a notice sent during
    // the call already finds them.
    listenToPurchases(*s, true);
    m_onSuccess = std::move(onSuccess);
    m_onFail = std::move(onFail);
    s->purchase(item_id);
}

void Purchase::fixConsume(const std::string& iapId, Success rev, Failure err) {
    auto s = service();
    if (!s) return;
    s->addEventListener(PurchaseEvent::PRODUCTS_RECEIVED,
                        plat::listener(this, &Purchase::onProductsReceived));
    s->addEventListener(PurchaseEvent::PRODUCTS_FAILED,
                        plat::listener(this, &Purchase::onProductsFailed));
    // Set before the request for the same reason: the answer may arrive while requestProducts() is
    // running.
    m_rev = std::move(rev);
    m_err = std::move(err);
    s->requestProducts({iapId}, {});
}

bool Purchase::consume(const Json& purchase, const Failure& onFail) {
    auto s = service();
    if (!s) {
        if (onFail) onFail("consume: no store purchase service");
        return false;
    }
    const Json data = signedDataOf(purchase);
    // The order matters: data is const, and operator[] on a const JSON object is undefined for a
    // missing key, so contains() has to come first.
    if (data.is_null() || !data.contains("productId") || !data["productId"].is_string()) {
        if (onFail) onFail("consume: the purchase has no signed data");
        return false;
    }
    const std::string product = data["productId"].get<std::string>();
    // The product comes from the signed data, not from the purchase's own "productId". The
    // "receipt" key surely exists here, because signedDataOf() gives null without it.
    if (!s->consume(product, purchase["receipt"].dump())) {
        if (onFail) onFail("consume: the store refused " + product);
        return false;
    }
    return true;
}

void Purchase::destory() {
    auto s = service();
    if (!s) return;
    listenToPurchases(*s, false);
}

void Purchase::listenToPurchases(plat::PurchaseService& s, bool on) {
    // The enabled and disabled notices share one handler, which tells them apart by the event's
    // type.
    const std::pair<const char*, void (Purchase::*)(plat::Event&)> notices[] = {
        {PurchaseEvent::PURCHASE_SUCCEEDED, &Purchase::onPurchaseSucceeded},
        {PurchaseEvent::PURCHASE_FAILED, &Purchase::onPurchaseFailed},
        {PurchaseEvent::PURCHASES_ENABLED, &Purchase::onPurchasesSwitched},
        {PurchaseEvent::PURCHASES_DISABLED, &Purchase::onPurchasesSwitched},
    };
    for (const auto& [type, method] : notices) {
        if (on) {
            s.addEventListener(type, plat::listener(this, method));
        } else {
            // The listener is built anew for the removal, which relies on listeners of the same
            // object and method comparing equal.
            s.removeEventListener(type, plat::listener(this, method));
        }
    }
}

void Purchase::onPurchaseSucceeded(plat::Event& event) {
    // static_cast checks nothing, so this handler may be registered only for notices that arrive
    // as a PurchaseEvent.
    auto& notice = static_cast<PurchaseEvent&>(event);
    const Json purchase = Json::parse(notice.text, nullptr, false);
    // The notice's text is a receipt: failure texts name the step, never quote it.
    if (purchase.is_discarded() || !purchase.is_object()) {
        if (m_onFail) m_onFail("purchase succeeded: the notice is not JSON");
        return;
    }
    if (m_onSuccess) m_onSuccess(purchase);
}

void Purchase::onPurchaseFailed(plat::Event& event) {
    auto& notice = static_cast<PurchaseEvent&>(event);
    if (m_onFail) m_onFail(notice.text);
}

void Purchase::onPurchasesSwitched(plat::Event& event) {
    plat::trace("Purchase: " + event.type());
}

void Purchase::onProductsReceived(plat::Event& event) {
    auto& notice = static_cast<PurchaseEvent&>(event);
    const Json info = Json::parse(notice.text, nullptr, false);
    // An answer that isn't a JSON object, or has no "purchases" array, ends here without calling
    // either callback.
    if (info.is_discarded() || !info.is_object()) return;
    auto purchases = info.find("purchases");
    if (purchases == info.end() || !purchases->is_array()) return;
    // The callback may start another request that replaces m_rev: keep this one.
    const Success rev = m_rev;
    for (const auto& purchase : *purchases) {
        if (purchase.is_object() && rev) rev(purchase);
    }
}

void Purchase::onProductsFailed(plat::Event& event) {
    auto& notice = static_cast<PurchaseEvent&>(event);
    if (m_err) m_err(notice.type() + " = " + notice.text);
}

void Purchase::fnResetForTest() {
    // Only the callbacks are cleared. Listeners stay registered, and a notice that still arrives
    // finds a null callback and skips it.
    m_onSuccess = nullptr;
    m_onFail = nullptr;
    m_rev = nullptr;
    m_err = nullptr;
}
