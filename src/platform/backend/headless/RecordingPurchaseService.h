#pragma once
#include <cstddef>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/PurchaseService.h"

namespace plat {

// A purchase service that records every call and answers as a test scripts it. Like an app
// store it keeps the purchases paid and not consumed, lists them with the product
// information, and forgets one only when it is consumed. Notices go out on a later frame
// through the scheduler, never inside the call; product replies can be held until the test
// releases them, and a buy dialog without a scripted answer stays open until answerDialog().
// An unsupported one still records the calls it gets, and answers none.
class RecordingPurchaseService : public PurchaseService {
  public:
    // How a buy dialog ends.
    struct Answer {
        enum class Kind { Paid, Cancelled, Declined, NotJson };
        Kind kind = Kind::Paid;
        // Paid: the purchase that the success notice carries. NotJson: the purchase the store
        // took the money for (kept pending), or null for none.
        nlohmann::json purchase;
        // Cancelled, Declined, NotJson: the notice's text.
        std::string text;

        static Answer paid(nlohmann::json purchase);
        static Answer cancelled(std::string text = "cancelled by the player");
        static Answer declined(std::string text = "payment declined");
        static Answer notJson(std::string text, nlohmann::json paidPurchase = nullptr);
    };
    // The notice init gives.
    enum class InitAnswer { Enabled, Disabled, Silent };

    bool supportedFlag = true;
    InitAnswer initAnswer = InitAnswer::Enabled;
    // Set: every product request is answered by a products-failed notice with this text.
    std::optional<std::string> productsError;
    // Product replies wait for releaseProducts().
    bool holdProducts = false;
    // consume() answers false and keeps the purchase.
    bool refuseConsume = false;
    // Purchases paid and not consumed ({"receiptType", "productId", "receipt"}), oldest first;
    // a paid dialog adds its purchase.
    std::vector<nlohmann::json> pending;

    // Every call in order: "init", "purchase <id>", "requestProducts <id>,<id>" (with
    // " subscriptions <id>,..." when some were asked), "consume <id>".
    std::vector<std::string> calls;
    std::string initKey;
    bool initDebug = false;
    // The receipt text of each consume call, in order.
    std::vector<std::string> consumeReceipts;

    bool supported() const override { return supportedFlag; }
    void init(const std::string& publicKey, bool debug) override;
    void purchase(const std::string& productId) override;
    void requestProducts(const std::vector<std::string>& productIds,
                         const std::vector<std::string>& subscriptionIds) override;
    bool consume(const std::string& productId, const std::string& receiptJson) override;

    // The answers of the next buy dialogs, in order.
    void scriptDialog(Answer answer) { scripted_.push_back(std::move(answer)); }
    // Answers the oldest open dialog; false when none is open.
    bool answerDialog(Answer answer);
    std::size_t openDialogs() const { return openDialogs_.size(); }
    // Answers the held product requests (with the purchases pending now); returns their count.
    std::size_t releaseProducts();
    std::size_t heldProducts() const { return heldProducts_.size(); }
    // The calls that are `call` or start with it and a space ("purchase", "consume twd_60").
    std::size_t count(const std::string& call) const;

    // Raises a notice on a later frame.
    void notify(const std::string& type, std::string text);

  private:
    void answer(const Answer& answer);
    void answerProducts(const std::vector<std::string>& productIds);

    std::deque<Answer> scripted_;
    std::deque<std::string> openDialogs_;
    std::deque<std::vector<std::string>> heldProducts_;
};

}  // namespace plat
