/*
 * Plays the part of an app store: a request is logged first, then answered according to the
 * settings a test made. Answers leave through notify(), which puts them on the scheduler instead
 * of raising them inside the request. Paid purchases gather in pending, where answerProducts()
 * finds them and consume() removes them. Open dialogs and held product requests wait in queues and
 * are answered oldest first.
 */
#include "platform/backend/headless/RecordingPurchaseService.h"

#include <algorithm>

#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/time/Scheduler.h"

namespace plat {

namespace {

using Json = nlohmann::json;

// The comma goes in only once there is text before it: "a" and "b" give "a,b", and an empty list
// gives an empty string.
std::string joined(const std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids) out += (out.empty() ? "" : ",") + id;
    return out;
}

// A value that is no object, a missing key and a value that is no string all give an empty string,
// so odd purchases in a test can be compared without an exception.
std::string textOf(const Json& object, const char* key) {
    if (!object.is_object()) return "";
    auto v = object.find(key);
    return v != object.end() && v->is_string() ? v->get<std::string>() : std::string();
}

}  // namespace

RecordingPurchaseService::Answer RecordingPurchaseService::Answer::paid(Json purchase) {
    return {Kind::Paid, std::move(purchase), ""};
}

RecordingPurchaseService::Answer RecordingPurchaseService::Answer::cancelled(std::string text) {
    return {Kind::Cancelled, nullptr, std::move(text)};
}

RecordingPurchaseService::Answer RecordingPurchaseService::Answer::declined(std::string text) {
    return {Kind::Declined, nullptr, std::move(text)};
}

RecordingPurchaseService::Answer RecordingPurchaseService::Answer::notJson(std::string text,
                                                                           Json paidPurchase) {
    return {Kind::NotJson, std::move(paidPurchase), std::move(text)};
}

void RecordingPurchaseService::init(const std::string& publicKey, bool debug) {
    calls.push_back("init");
    initKey = publicKey;
    initDebug = debug;
    if (!supportedFlag) return;
    switch (initAnswer) {
        case InitAnswer::Enabled:
            notify(PurchaseEvent::PURCHASES_ENABLED, "recording store");
            break;
        case InitAnswer::Disabled:
            notify(PurchaseEvent::PURCHASES_DISABLED, "recording store");
            break;
        case InitAnswer::Silent:
            break;
    }
}

void RecordingPurchaseService::purchase(const std::string& productId) {
    calls.push_back("purchase " + productId);
    if (!supportedFlag) return;
    // Opened even when a scripted answer is ready, because answerDialog() does nothing without an
    // open dialog. It closes the oldest one, which is this one only if no earlier dialog is still
    // open.
    openDialogs_.push_back(productId);
    if (scripted_.empty()) return;
    Answer next = std::move(scripted_.front());
    scripted_.pop_front();
    answerDialog(std::move(next));
}

bool RecordingPurchaseService::answerDialog(Answer a) {
    if (openDialogs_.empty()) return false;
    // The product id is dropped here: the answer brings its own purchase, which is not compared
    // with what the dialog was opened for.
    openDialogs_.pop_front();
    answer(a);
    return true;
}

void RecordingPurchaseService::answer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Paid:
            // Stored before the notice is scheduled, so a product request made by the notice's
            // listener already finds the purchase.
            pending.push_back(a.purchase);
            notify(PurchaseEvent::PURCHASE_SUCCEEDED, a.purchase.dump());
            return;
        case Answer::Kind::NotJson:
            // The success notice carries only the raw text, so the game can learn of this purchase
            // through a later product request.
            if (!a.purchase.is_null()) pending.push_back(a.purchase);
            notify(PurchaseEvent::PURCHASE_SUCCEEDED, a.text);
            return;
        case Answer::Kind::Cancelled:
        case Answer::Kind::Declined:
            notify(PurchaseEvent::PURCHASE_FAILED, a.text);
            return;
    }
}

void RecordingPurchaseService::requestProducts(const std::vector<std::string>& productIds,
                                               const std::vector<std::string>& subscriptionIds) {
    std::string call = "requestProducts " + joined(productIds);
    if (!subscriptionIds.empty()) call += " subscriptions " + joined(subscriptionIds);
    calls.push_back(std::move(call));
    if (!supportedFlag) return;
    if (holdProducts) {
        // Only the product ids are held; the subscription ids appear in the call log and get no
        // reply.
        heldProducts_.push_back(productIds);
        return;
    }
    answerProducts(productIds);
}

std::size_t RecordingPurchaseService::releaseProducts() {
    // Taken before the loop, which empties the queue.
    const std::size_t n = heldProducts_.size();
    while (!heldProducts_.empty()) {
        auto ids = std::move(heldProducts_.front());
        heldProducts_.pop_front();
        answerProducts(ids);
    }
    return n;
}

// Settings and purchases are read when the reply is made, not when it was asked for, which matters
// for held requests. For the ids "a" and "b" with one pending purchase of "b", the reply lists two
// products and one purchase. A pending purchase whose id was not asked for is left out.
void RecordingPurchaseService::answerProducts(const std::vector<std::string>& productIds) {
    if (productsError) {
        notify(PurchaseEvent::PRODUCTS_FAILED, *productsError);
        return;
    }
    Json products = Json::array();
    Json purchases = Json::array();
    for (const auto& id : productIds) {
        products.push_back({{"productId", id}, {"type", "inapp"}});
        for (const auto& p : pending) {
            if (textOf(p, "productId") == id) purchases.push_back(p);
        }
    }
    notify(PurchaseEvent::PRODUCTS_RECEIVED,
           Json{{"products", products}, {"purchases", purchases}}.dump());
}

bool RecordingPurchaseService::consume(const std::string& productId,
                                       const std::string& receiptJson) {
    calls.push_back("consume " + productId);
    consumeReceipts.push_back(receiptJson);
    if (!supportedFlag || refuseConsume) return false;
    // With false as the third argument, bad text gives a discarded value instead of an exception.
    const Json receipt = Json::parse(receiptJson, nullptr, false);
    if (receipt.is_discarded()) return false;
    // Receipts are compared as JSON values, so spacing and the order of keys make no difference.
    // The contains() check has to come before p["receipt"], since reading a missing key of a const
    // object is undefined. Of several equal purchases only the oldest is erased.
    auto it = std::find_if(pending.begin(), pending.end(), [&](const Json& p) {
        return textOf(p, "productId") == productId && p.is_object() && p.contains("receipt") &&
               p["receipt"] == receipt;
    });
    if (it == pending.end()) return false;
    pending.erase(it);
    return true;
}

std::size_t RecordingPurchaseService::count(const std::string& call) const {
    return static_cast<std::size_t>(std::count_if(
        calls.begin(), calls.end(),
        [&](const std::string& c) { return c == call || c.rfind(call + " ", 0) == 0; }));
}

void RecordingPurchaseService::notify(const std::string& type, std::string text) {
    // Without a scheduler the notice is dropped and only a trace line remains.
    if (!hasPlatform() || !platform().scheduler) {
        trace("recording purchase service: no clock to deliver a notice on");
        return;
    }
    auto keep = self<RecordingPurchaseService>();
    // The callback owns its copies of the type and text, because the event is built only when the
    // timeout fires, after this call has returned.
    platform().scheduler->setTimeout(Callback<>::fn([keep, type, text = std::move(text)] {
                                         PurchaseEvent notice(type, text);
                                         keep->dispatchEvent(notice);
                                     }),
                                     1);
}

}  // namespace plat
