// The diamond store against the local game server, with the sandbox store as the app store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameConfig.h"
#include "StoreChecks.h"
#include "event/GameEvent.h"
#include "gameserver/Catalogue.h"
#include "gameserver/GameServer.h"
#include "gameserver/IapRoutes.h"
#include "gameserver/Ledger.h"
#include "model/IAPProductInfo.h"
#include "model/PlayerInfo.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/TextField.h"
#include "platform/net/Cipher.h"
#include "platform/net/Signature.h"
#include "platform/services/SandboxStore.h"
#include "support/AppHarness.h"
#include "support/StoreKeys.h"
#include "ui/IAPPanel.h"
#include "util/EventManager.h"

namespace {

using testing_support::AppHarness;
using testing_support::AppOptions;

// Buys packs through a store that signs its receipts, then compares the diamonds held by server,
// client and ledger. `run` starts the app against the fixture's server, `buy` taps a pack, and the
// store's notice leads to the server's check; a purchase is consumed only after the app hears that
// it was credited. Orders live in the sandbox and survive `app.reset()`, so the tests of lost
// requests, refusals and server errors look for the unconsumed order and then start the app again.
// Server replies are scripted before the step that sends the request.
constexpr const char* kUuid = "5566778899AABBCC";

// Counts the events it is bound to, so a test can tell that one was triggered exactly once.
struct BusProbe : plat::Object {
    int count = 0;
    void on(plat::Event&) { ++count; }
};

// The sandbox store, but every success notice carries its receipt with one byte of the
// signature flipped; the signed data stays as the sandbox signed it, and the sandbox keeps
// its order as paid.
class SignatureChangingStore : public plat::PurchaseService {
  public:
    explicit SignatureChangingStore(std::shared_ptr<plat::SandboxStore> sandbox)
        : sandbox_(std::move(sandbox)) {}
    void construct() override {
        PurchaseService::construct();
        using plat::PurchaseEvent;
        // The app listens to this object and not to the sandbox, so a notice type missing from
        // this list would never reach it.
        for (const char* type :
             {PurchaseEvent::PURCHASE_SUCCEEDED, PurchaseEvent::PURCHASE_FAILED,
              PurchaseEvent::PURCHASES_ENABLED, PurchaseEvent::PURCHASES_DISABLED,
              PurchaseEvent::PRODUCTS_RECEIVED, PurchaseEvent::PRODUCTS_FAILED}) {
            sandbox_->addEventListener(type, plat::listener(this, &SignatureChangingStore::relay));
        }
    }
    bool supported() const override { return sandbox_->supported(); }
    void init(const std::string& key, bool debug) override { sandbox_->init(key, debug); }
    void purchase(const std::string& productId) override { sandbox_->purchase(productId); }
    void requestProducts(const std::vector<std::string>& productIds,
                         const std::vector<std::string>& subscriptionIds) override {
        sandbox_->requestProducts(productIds, subscriptionIds);
    }
    bool consume(const std::string& productId, const std::string& receiptJson) override {
        return sandbox_->consume(productId, receiptJson);
    }

    // The signatures sent on, as the sandbox made them and as changed.
    std::vector<std::pair<std::string, std::string>> changed;

  private:
    // Passes each notice on as a new event of the same type and rewrites the text only for a
    // success. The sandbox's own event and order stay as they were, so a later start without this
    // class delivers the true signature.
    void relay(plat::Event& event) {
        auto& notice = static_cast<plat::PurchaseEvent&>(event);
        std::string text = notice.text;
        if (notice.type() == plat::PurchaseEvent::PURCHASE_SUCCEEDED) {
            auto purchase = nlohmann::json::parse(text);
            const std::string real = purchase["receipt"]["signature"].get<std::string>();
            // Decoded first so that the change hits the signature's bytes. Encoded again it is
            // still well-formed base64 of the same length, so it is refused as a wrong signature
            // and not as unreadable text.
            std::string bytes = *plat::base64Decode(real);
            // XOR with 1 flips the lowest bit, so the byte is sure to differ: 0x41 becomes 0x40.
            // In a signature of 256 bytes this is the byte at index 128.
            bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x01);
            purchase["receipt"]["signature"] = plat::base64Encode(bytes);
            changed.emplace_back(real, purchase["receipt"]["signature"].get<std::string>());
            text = purchase.dump();
        }
        plat::PurchaseEvent out(notice.type(), text);
        dispatchEvent(out);
    }

    // Shared with the test, which reads the orders from it directly; `consume` goes to the same
    // sandbox, so `pending()` also holds with this class in front.
    std::shared_ptr<plat::SandboxStore> sandbox_;
};

class Store : public storetest::StoreFixture {
  protected:
    Store() : StoreFixture(kUuid) {}

    std::shared_ptr<plat::SandboxStore> store;

    void SetUp() override {
        StoreFixture::SetUp();
        // Signs with the key that `makeServer` trusts by default, so receipts pass unless a test
        // changes the server's key or the signature. Made once per test and kept over every `run`.
        store = plat::create<plat::SandboxStore>(":memory:", testing_support::testStoreKey(),
                                                 "com.quenbo.tarnex", std::vector<std::string>{});
    }

    // A returning player's run up to the end of start-up, with the sandbox store or another
    // service in front of it.
    void run(std::shared_ptr<plat::PurchaseService> service = nullptr) {
        start(service ? service : store);
    }
    // Taps a pack and lets the store's dialog and the server's check run.
    void buy(int slot) { tapPack(slot); }
    double clientDiamonds() { return GameConfig::game_playerInfo->diamond(); }
    // Adds 1 for each order not yet consumed: with two consumed and one open the result is 1.
    std::size_t pending() {
        std::size_t n = 0;
        for (const auto& o : store->orders()) n += !o.consumed;
        return n;
    }
    // The top bar's figure is the server's balance, and so is the ledger's last diamond row.
    void expectTopBarShowsTheServersDiamonds(bool credited) {
        storetest::expectTopBarShowsTheServersDiamonds(*app, *server, kUuid, credited);
    }
};

TEST_F(Store, EachPackIsBoughtCreditedOnceAndThenConsumed) {
    run();
    openStore();
    ASSERT_TRUE(shows("iap/panel"));
    std::int64_t expected = serverDiamonds();
    // Each pack is bought for the first time on this account, so `expected` grows by diamonds plus
    // bonus in every round. One check per pack makes `checks()` equal to the slot number.
    for (int slot = 1; slot <= IAPPanel::kSlots; ++slot) {
        const auto& pack = *gs::catalogue::pack(IAPPanel::fnProductId(slot));
        buy(slot);
        expected += pack.diamond + pack.bonus;
        EXPECT_EQ(serverDiamonds(), expected) << pack.productId;
        EXPECT_EQ(clientDiamonds(), static_cast<double>(expected)) << pack.productId;
        EXPECT_EQ(checks(), static_cast<std::size_t>(slot));
        const auto sent = server->requestsTo(gs::IAP).back().fields;
        EXPECT_EQ(sent["product_id"], pack.productId);
        EXPECT_EQ(sent["receipt_type"], "sandbox");
        EXPECT_EQ(sent["app_id"], GameConfig::APP_ID);
        EXPECT_TRUE(sent["receipt"].contains("signedData"));
        EXPECT_EQ(storetest::ledgerDiamonds(*server, kUuid), expected);
        expectTopBarShowsTheServersDiamonds(true);
    }
    EXPECT_EQ(store->orders().size(), 6u);
    EXPECT_EQ(pending(), 0u) << "consumed once the server credited them";
    int credits = 0;
    for (const auto& entry : server->ledger(kUuid)) {
        if (entry.reason != "iap") continue;
        ++credits;
        EXPECT_EQ(entry.balance, "diamond");
    }
    EXPECT_EQ(credits, 6);
    // This is the last row of any balance, so nothing was booked after the sixth credit.
    EXPECT_EQ(server->ledger(kUuid).back().after, serverDiamonds());
    EXPECT_FALSE(shows("error"));

    // No receipt, signature or purchase token reached a trace line.
    for (const auto& order : store->orders()) {
        const auto token =
            nlohmann::json::parse(order.signedData)["purchaseToken"].get<std::string>();
        for (const auto& line : traces) {
            // The first 24 characters are enough to find a signature that a trace line had cut
            // short.
            EXPECT_EQ(line.find(order.signature.substr(0, 24)), std::string::npos) << line;
            EXPECT_EQ(line.find(token), std::string::npos) << line;
            EXPECT_EQ(line.find("signedData"), std::string::npos) << line;
        }
    }
}

// The app dies after the store took the money: the request was lost on the way (not
// checked) or its answer was (checked, credited, but the app never heard).
TEST_F(Store, APurchaseLeftByAKilledRunIsCreditedExactlyOnceAtTheNextStart) {
    for (const bool requestLost : {true, false}) {
        SCOPED_TRACE(requestLost ? "request lost" : "answer lost");
        // A fresh account for each case: the bonus is due again and the request count starts at 0.
        // The sandbox still has the first case's order, consumed by then.
        makeServer(testing_support::testStoreKey());
        run();
        const std::int64_t before = serverDiamonds();
        gs::ReplyScript lost;
        // Exactly one of the two flags is set. A dropped request never gets into the server's
        // list; an unanswered one is checked and credited there.
        lost.dropRequest = requestLost;
        lost.neverAnswer = !requestLost;
        server->script(gs::IAP, lost);
        openStore();
        buy(3);
        // Unconsumed in both cases, because the consume waits for an answer that never came.
        EXPECT_EQ(pending(), 1u);
        app.reset();  // killed

        run();  // the next start sends the pending receipt itself
        const auto& pack = *gs::catalogue::pack("twd_300");
        EXPECT_EQ(serverDiamonds(), before + pack.diamond + pack.bonus);
        EXPECT_EQ(clientDiamonds(), static_cast<double>(serverDiamonds()));
        expectTopBarShowsTheServersDiamonds(true);
        EXPECT_EQ(pending(), 0u);
        EXPECT_FALSE(shows("error"));

        run();  // and nothing is left for a third
        // With the request lost only the resend was counted, so 1. With the answer lost the first
        // request and the resend make 2, yet the pack is credited once.
        EXPECT_EQ(checks(), requestLost ? 1u : 2u);
        EXPECT_EQ(serverDiamonds(), before + pack.diamond + pack.bonus);
        expectTopBarShowsTheServersDiamonds(true);
        for (const auto& o : store->orders()) EXPECT_TRUE(o.consumed);
    }
}

TEST_F(Store, ARefusedReceiptIsNotCreditedAndStaysPending) {
    // Must come before `run`, which hands the current server to the app.
    makeServer(testing_support::otherStoreKey());  // the server trusts another store
    run();
    const std::int64_t before = serverDiamonds();
    openStore();
    buy(1);
    EXPECT_EQ(serverDiamonds(), before);
    EXPECT_EQ(clientDiamonds(), static_cast<double>(before));
    expectTopBarShowsTheServersDiamonds(false);
    EXPECT_EQ(pending(), 1u);
    ASSERT_TRUE(shows("error"));
    auto text = std::dynamic_pointer_cast<plat::TextField>(app->find("error/panel/txt_msg"));
    ASSERT_TRUE(text);
    // `rfind` from position 0 is a prefix test; the rest of the message is left open.
    EXPECT_EQ(text->text().rfind("onIAP\nIAP verified : ", 0), 0u) << text->text();
}

TEST_F(Store, AnErrorFromTheServerLeavesThePurchaseForTheNextRun) {
    run();
    const std::int64_t before = serverDiamonds();
    // The forced result holds for one request: the next start's resend is credited without
    // anything being reset here.
    server->forceResult(gs::IAP, 0);
    openStore();
    buy(2);
    EXPECT_EQ(serverDiamonds(), before);
    EXPECT_EQ(pending(), 1u);
    EXPECT_TRUE(shows("error"));
    expectTopBarShowsTheServersDiamonds(false);
    EXPECT_EQ(checks(), 1u) << "no loop";
    app->advanceFrames(120);
    EXPECT_EQ(checks(), 1u) << "no loop";

    run();
    const auto& pack = *gs::catalogue::pack("twd_150");
    EXPECT_EQ(serverDiamonds(), before + pack.diamond + pack.bonus);
    expectTopBarShowsTheServersDiamonds(true);
    EXPECT_EQ(pending(), 0u);
}

TEST_F(Store, ATransportFailureIsRetriedWithTheSameReceipt) {
    run();
    gs::ReplyScript broken;
    // The connection fails and the request is dropped before the server counts it. The app then
    // offers a reconnect instead of the error panel, and only the repeated request shows up in the
    // server's list.
    broken.ioError = true;
    broken.dropRequest = true;
    server->script(gs::IAP, broken);
    openStore();
    buy(5);
    ASSERT_TRUE(shows("reconnect"));
    expectTopBarShowsTheServersDiamonds(false);
    ASSERT_TRUE(app->tap("reconnect/panel/btn_reconnect"));
    app->advanceFrames(10);
    const auto sent = server->requestsTo(gs::IAP);
    ASSERT_EQ(sent.size(), 1u) << "the lost one was never played";
    EXPECT_EQ(sent[0].fields["product_id"], "twd_3000");
    EXPECT_EQ(pending(), 0u);
    EXPECT_EQ(clientDiamonds(), static_cast<double>(serverDiamonds()));
    expectTopBarShowsTheServersDiamonds(true);
}

TEST_F(Store, AReceiptWithItsSignatureChangedIsRefusedAndStaysPending) {
    auto changing = plat::create<SignatureChangingStore>(store);
    run(changing);
    const std::int64_t before = serverDiamonds();
    openStore();
    buy(2);
    ASSERT_EQ(changing->changed.size(), 1u);
    const auto& [real, changed] = changing->changed[0];
    EXPECT_NE(changed, real);
    ASSERT_EQ(store->orders().size(), 1u);
    EXPECT_EQ(store->orders()[0].signature, real);
    ASSERT_EQ(checks(), 1u);
    const auto sent = server->requestsTo(gs::IAP)[0].fields;
    // Only the signature differs between the order and what was sent, so the refusal can't come
    // from changed purchase data.
    EXPECT_EQ(sent["receipt"]["signature"], changed);
    EXPECT_EQ(sent["receipt"]["signedData"], store->orders()[0].signedData);
    EXPECT_EQ(serverDiamonds(), before);
    for (const auto& row : server->ledger(kUuid)) EXPECT_NE(row.reason, "iap");
    EXPECT_EQ(clientDiamonds(), static_cast<double>(before));
    expectTopBarShowsTheServersDiamonds(false);
    EXPECT_EQ(pending(), 1u) << "not consumed";
    ASSERT_TRUE(shows("error"));
    auto text = std::dynamic_pointer_cast<plat::TextField>(app->find("error/panel/txt_msg"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text().rfind("onIAP\nIAP verified : ", 0), 0u) << text->text();
    // The code in the message tells a forged receipt from other refusals that begin with the same
    // words.
    EXPECT_NE(text->text().find(std::to_string(gs::code::kReceiptForged)), std::string::npos)
        << text->text();
    app->advanceFrames(120);
    EXPECT_EQ(checks(), 1u) << "no loop";

    // The untouched receipt, sent by the next start, is credited once.
    run();
    const auto& pack = *gs::catalogue::pack("twd_150");
    // One check for the changed receipt and one for the true one; the refusal did not use up the
    // order.
    EXPECT_EQ(checks(), 2u);
    EXPECT_EQ(serverDiamonds(), before + pack.diamond + pack.bonus);
    expectTopBarShowsTheServersDiamonds(true);
    EXPECT_EQ(pending(), 0u);
}

TEST_F(Store, BonusMarksFollowTheProductListAndGoAfterAPurchase) {
    gs::ReplyScript bonuses;
    // The keys are paths into the product list reply: twd_600 gets a bonus of 30 and twd_3000
    // none. They are scripted before `run` because start-up loads the list.
    bonuses.setKeys = {{"/bonus/twd_600", 30}, {"/bonus/twd_3000", 0}};
    server->script(gs::IAP_PRODUCT, bonuses);
    run();
    openStore();
    EXPECT_TRUE(shows("iap/figures/bonus_4"));
    EXPECT_TRUE(shows("iap/panel/iap_04/txt_diamond_bonus"));
    EXPECT_TRUE(shows("iap/panel/iap_04/first_time"));
    EXPECT_TRUE(shows("iap/panel/iap_04/promote"));
    EXPECT_FALSE(shows("iap/figures/bonus_5"));
    EXPECT_FALSE(shows("iap/panel/iap_05/first_time"));
    EXPECT_FALSE(shows("iap/panel/iap_05/txt_diamond_bonus"));
    EXPECT_TRUE(shows("iap/panel/iap_05/promote")) << "the large packs keep their mark";

    // Once bought, slot 4 has no bonus either, but it also loses its promote mark, which slot 5
    // shows even with a bonus of 0.
    buy(4);
    EXPECT_EQ(GameConfig::game_iapProductInfo->bonus->twd_600, 0);
    EXPECT_FALSE(shows("iap/figures/bonus_4"));
    EXPECT_FALSE(shows("iap/panel/iap_04/first_time"));
    EXPECT_FALSE(shows("iap/panel/iap_04/promote"));
    auto price = std::dynamic_pointer_cast<plat::TextField>(app->find("iap/panel/iap_04/txt_iap"));
    ASSERT_TRUE(price);
    EXPECT_EQ(price->text(), "$19.99");
}

TEST_F(Store, WithoutAStoreKeyThePanelOpensButThePacksTakeNoTaps) {
    run();
    // Cleared after `run`, since `start` waits for the key and fails without it.
    GameConfig::game_iapKey.reset();
    openStore();
    EXPECT_TRUE(shows("iap/panel"));
    // `tap` still has to find the pack on the screen, so the empty order list means that the pack
    // ignored the tap, not that it was missing.
    ASSERT_TRUE(app->tap("iap/panel/iap_01"));
    app->advanceFrames(10);
    EXPECT_TRUE(store->orders().empty());
}

TEST_F(Store, CloseStopsThePacksAndTheExchangeButtonOpensTheExchange) {
    run();
    auto probe = plat::create<BusProbe>();
    // Registered before the button is tapped, as earlier events would not be counted.
    EventManager::instance().register_(GameEvent::GAME_GAIN_COIN_EVENT,
                                       plat::bind(probe.get(), &BusProbe::on));
    openStore();
    ASSERT_TRUE(app->tap("iap/panel/btn_change"));
    EXPECT_FALSE(shows("iap"));
    EXPECT_EQ(probe->count, 1);

    // The exchange button has already closed the panel, so it is opened again to try the close
    // button by itself.
    openStore();
    ASSERT_TRUE(app->tap("iap/panel/btn_close"));
    EXPECT_FALSE(shows("iap"));
}

}  // namespace
