// The purchase wrapper over a recording purchase service on the headless platform.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/RecordingPurchaseService.h"
#include "platform/core/Trace.h"
#include "util/Purchase.h"

namespace {

using Json = nlohmann::json;
using Answer = plat::RecordingPurchaseService::Answer;

// Builds a purchase in the shape the service reports. The signedData field is itself JSON dumped
// to a string, so a reader has to parse twice. Order "O.1" gives the token "tok-O.1".
Json purchaseOf(const std::string& product, const std::string& order) {
    const std::string data =
        Json{{"orderId", order}, {"productId", product}, {"purchaseToken", "tok-" + order}}.dump();
    return {{"receiptType", "recorded"},
            {"productId", product},
            {"receipt", {{"signedData", data}, {"signature", "c2lnbmF0dXJl"}}}};
}

// The tests act as the store: they script answers in the recording service, advance frames to
// deliver them, and then compare the lists of successes, failures and traces. The wrapper is a
// singleton, so its state has to be reset around each test.
class PurchaseWrapper : public ::testing::Test {
  protected:
    // Held by pointer so that TearDown can choose the moment the backend goes away.
    std::unique_ptr<plat::HeadlessBackend> backend = std::make_unique<plat::HeadlessBackend>();
    std::shared_ptr<plat::RecordingPurchaseService> store =
        plat::create<plat::RecordingPurchaseService>();
    std::vector<std::string> traces;
    std::vector<Json> succeeded;
    std::vector<std::string> failed;

    void SetUp() override {
        // Drops listeners or callbacks that may remain in the singleton before the new service is
        // set.
        Purchase::instance()->fnResetForTest();
        plat::setTraceSink([this](const std::string& line) { traces.push_back(line); });
        backend->setPurchase(store);
    }
    void TearDown() override {
        // The wrapper is cleared while the backend still exists, and the sink that captures this
        // fixture is removed before the backend is destroyed.
        Purchase::instance()->destory();
        Purchase::instance()->fnResetForTest();
        plat::setTraceSink(nullptr);
        backend.reset();
    }

    // Each call makes a new callback, but they all append to the same list, so tests tell
    // purchases apart by content and count.
    Purchase::Success onSuccess() {
        return Purchase::Success::fn([this](const Json& p) { succeeded.push_back(p); });
    }
    Purchase::Failure onFail() {
        return Purchase::Failure::fn([this](const std::string& why) { failed.push_back(why); });
    }
    void buy(const std::string& product) {
        Purchase::instance()->inAppPurchase(product, onSuccess(), onFail());
    }
    bool traced(const std::string& part) const {
        for (const auto& t : traces)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(PurchaseWrapper, WithoutAServiceItOnlyTracesAndCallsNoCallback) {
    // A null service and a service that reports itself unsupported must behave alike. The second
    // pass uses the recording store, so a call that slipped through would show up in its list.
    for (const bool absent : {true, false}) {
        SCOPED_TRACE(absent ? "no service" : "an unsupported service");
        traces.clear();
        store->calls.clear();
        store->supportedFlag = false;
        backend->setPurchase(absent ? nullptr : store);
        // One purchase is left waiting, so fixConsume would have something to deliver if it went
        // ahead. It must still be there at the end.
        store->pending = {purchaseOf("twd_60", "O.1")};

        auto& p = *Purchase::instance();
        p.init("KEY");
        EXPECT_TRUE(traced("Purchase: the store purchase service is not supported here"));
        buy("twd_60");
        EXPECT_TRUE(traced("Purchase: no store purchase service; twd_60 not bought"));
        p.fixConsume("twd_60", onSuccess(), onFail());
        // Unlike buy and fixConsume, consume returns false and reports its reason before it
        // returns, so the check needs no frames.
        std::vector<std::string> consumeFailure;
        EXPECT_FALSE(p.consume(
            purchaseOf("twd_60", "O.1"),
            Purchase::Failure::fn([&](const std::string& why) { consumeFailure.push_back(why); })));
        EXPECT_EQ(consumeFailure, std::vector<std::string>{"consume: no store purchase service"});
        // Callbacks arrive on later frames, so the empty lists below would prove nothing without
        // these.
        backend->advanceFrames(3);
        EXPECT_TRUE(succeeded.empty());
        EXPECT_TRUE(failed.empty());
        EXPECT_TRUE(store->calls.empty()) << store->calls.front();
        EXPECT_EQ(store->pending.size(), 1u);
    }
}

TEST_F(PurchaseWrapper, InitGivesTheKeyWithDebugOffAndTheSwitchNoticesAreTraced) {
    Purchase::instance()->init("PUBLIC-KEY");
    EXPECT_EQ(store->calls, std::vector<std::string>{"init"});
    EXPECT_EQ(store->initKey, "PUBLIC-KEY");
    EXPECT_FALSE(store->initDebug);
    for (const char* notice :
         {plat::PurchaseEvent::PURCHASES_DISABLED, plat::PurchaseEvent::PURCHASES_ENABLED}) {
        SCOPED_TRACE(notice);
        // The buy dialog is left unanswered, so neither callback may run; the notice must just be
        // traced.
        buy("twd_60");  // listens from the first purchase on
        store->notify(notice, "switched");
        backend->advanceFrames(2);
        EXPECT_TRUE(traced(std::string("Purchase: ") + notice));
    }
    EXPECT_TRUE(succeeded.empty());
    EXPECT_TRUE(failed.empty());
}

TEST_F(PurchaseWrapper, EachEndOfTheBuyDialogReachesItsCallbackOnALaterFrame) {
    const Json paid = purchaseOf("twd_300", "O.2");
    // A row with a success value expects that purchase and no failure; a row with nullopt expects
    // exactly the failure text.
    const struct {
        const char* name;
        Answer answer;
        std::optional<Json> success;
        std::string failure;
    } cases[] = {
        {"paid", Answer::paid(paid), paid, ""},
        {"cancelled", Answer::cancelled(), std::nullopt, "cancelled by the player"},
        {"declined", Answer::declined(), std::nullopt, "payment declined"},
        {"success notice not JSON", Answer::notJson(R"({"receipt": {"signedData": "SECRET)"),
         std::nullopt, "purchase succeeded: the notice is not JSON"},
        {"success notice not an object", Answer::notJson("[1, 2]"), std::nullopt,
         "purchase succeeded: the notice is not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        succeeded.clear();
        failed.clear();
        traces.clear();
        // The answer is scripted before the purchase, so the dialog ends by itself once it opens.
        // This makes the check for no callback inside the call meaningful.
        store->scriptDialog(c.answer);
        buy("twd_300");
        EXPECT_EQ(store->calls.back(), "purchase twd_300");
        EXPECT_TRUE(succeeded.empty() && failed.empty()) << "never inside the call";
        // Frames deliver the scripted answer. The row "[1, 2]" is valid JSON but no object, and it
        // ends in the same failure text as the broken one.
        backend->advanceFrames(2);
        if (c.success) {
            ASSERT_EQ(succeeded.size(), 1u);
            EXPECT_EQ(succeeded[0], *c.success);
            EXPECT_TRUE(failed.empty());
        } else {
            EXPECT_TRUE(succeeded.empty());
            EXPECT_EQ(failed, std::vector<std::string>{c.failure});
        }
        // The broken notice carries the word SECRET, which shows that the receipt's content is not
        // copied into the trace when parsing fails.
        for (const auto& t : traces) EXPECT_EQ(t.find("SECRET"), std::string::npos) << t;
    }
    EXPECT_EQ(store->count("consume"), 0u) << "consumed only once the server credited it";
}

TEST_F(PurchaseWrapper, ALaterPurchaseReplacesTheCallbacksOfAnEarlierOne) {
    std::vector<std::string> first;
    Purchase::instance()->inAppPurchase(
        "twd_60", Purchase::Success::fn([&](const Json&) { first.push_back("success"); }),
        Purchase::Failure::fn([&](const std::string&) { first.push_back("failure"); }));
    // Two dialogs are now open, but the wrapper keeps a single pair of callbacks, and this call
    // overwrites the first pair.
    buy("twd_150");
    // This purchase is for the earlier product, yet it reaches the later callbacks. The receiver
    // should therefore read the product from the purchase and not assume the one it asked for
    // last.
    EXPECT_TRUE(store->answerDialog(Answer::paid(purchaseOf("twd_60", "O.3"))));
    EXPECT_TRUE(store->answerDialog(Answer::declined()));
    backend->advanceFrames(2);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(succeeded.size(), 1u);
    EXPECT_EQ(failed, std::vector<std::string>{"payment declined"});
}

TEST_F(PurchaseWrapper, TheProductInformationGivesEachPendingPurchaseOfTheProductOrItsError) {
    // The middle product, "twd_600", starts with "twd_60", so a match by prefix would deliver
    // three purchases instead of two.
    store->pending = {purchaseOf("twd_60", "O.4"), purchaseOf("twd_600", "O.5"),
                      purchaseOf("twd_60", "O.6")};
    Purchase::instance()->fixConsume("twd_60", onSuccess(), onFail());
    EXPECT_EQ(store->calls, std::vector<std::string>{"requestProducts twd_60"});
    backend->advanceFrames(2);
    ASSERT_EQ(succeeded.size(), 2u);
    // The matching purchases arrive in the store's order, as entries 0 and 2 of the pending list.
    EXPECT_EQ(succeeded[0], store->pending[0]);
    EXPECT_EQ(succeeded[1], store->pending[2]);
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(store->count("consume"), 0u) << "the server is asked first";

    succeeded.clear();
    // The same purchases are still pending, but once the product request fails none of them is
    // delivered, and the error text comes through the failure callback.
    store->productsError = "the store is unreachable";
    Purchase::instance()->fixConsume("twd_60", onSuccess(), onFail());
    backend->advanceFrames(2);
    EXPECT_TRUE(succeeded.empty());
    EXPECT_EQ(failed, std::vector<std::string>{"productsFailed = the store is unreachable"});
}

TEST_F(PurchaseWrapper, ConsumeGivesTheSignedProductAndTheReceiptAndReportsARefusal) {
    const Json bought = purchaseOf("twd_3000", "O.7");
    Json noData = bought;
    // The signature stays in the receipt, so what is refused is the missing signed data and not an
    // empty receipt.
    noData["receipt"].erase("signedData");
    Json dataNotJson = bought;
    // Still a string, but one that can't be parsed. It is reported with the same text as a missing
    // field.
    dataNotJson["receipt"]["signedData"] = "{not json";
    const struct {
        const char* name;
        Json purchase;
        bool refuse;
        bool consumed;
        std::string failure;
        // Zero means the purchase is turned down before the store is asked; one means the store
        // was called, whether it agreed or refused.
        std::size_t storeCalls;
    } cases[] = {
        {"no signed data", noData, false, false, "consume: the purchase has no signed data", 0},
        {"signed data not JSON", dataNotJson, false, false,
         "consume: the purchase has no signed data", 0},
        {"the store refuses", bought, true, false, "consume: the store refused twd_3000", 1},
        {"consumed", bought, false, true, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->calls.clear();
        store->consumeReceipts.clear();
        // Refilled in each row, since a successful consume takes the purchase out of the list.
        store->pending = {bought};
        store->refuseConsume = c.refuse;
        std::vector<std::string> why;
        const bool ok = Purchase::instance()->consume(
            c.purchase, Purchase::Failure::fn([&](const std::string& w) { why.push_back(w); }));
        EXPECT_EQ(ok, c.consumed);
        EXPECT_EQ(why, c.failure.empty() ? std::vector<std::string>{}
                                         : std::vector<std::string>{c.failure});
        EXPECT_EQ(store->calls.size(), c.storeCalls);
        // Rows with no store call have no recorded entries, so index 0 may be read only inside
        // this branch.
        if (c.storeCalls) {
            EXPECT_EQ(store->calls[0], "consume twd_3000");
            // Comparing parsed JSON instead of text keeps the check independent of key order and
            // spacing. The store must get the whole receipt, signature included.
            EXPECT_EQ(Json::parse(store->consumeReceipts[0]), bought["receipt"]);
        }
        // A refused purchase stays pending, so it can be tried again later.
        EXPECT_EQ(store->pending.empty(), c.consumed);
    }
}

}  // namespace
