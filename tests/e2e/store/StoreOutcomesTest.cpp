// The diamond store against the local game server, with a recording purchase service as the
// app store: the outcomes that the sandbox store never gives.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameConfig.h"
#include "StoreChecks.h"
#include "event/GameEvent.h"
#include "gameserver/Catalogue.h"
#include "gameserver/GameServer.h"
#include "gameserver/IapRoutes.h"
#include "model/IAPProductInfo.h"
#include "model/PlayerInfo.h"
#include "platform/backend/headless/RecordingPurchaseService.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/TextField.h"
#include "support/AppHarness.h"
#include "support/StoreKeys.h"
#include "ui/IAPPanel.h"
#include "util/EventManager.h"

namespace {

using Json = nlohmann::json;
using Answer = plat::RecordingPurchaseService::Answer;
using storetest::signedPurchase;
using testing_support::AppHarness;
using testing_support::AppOptions;

// Plays purchases that end badly or late: refused, cut off in the notice, never listed, not
// consumed, or verified while another dialog is open. A test scripts or seeds the recording store,
// starts the app with `run`, opens the panel and taps a pack; a paid receipt goes to the server's
// check, which credits the ledger, and the app then consumes the purchase. Store and server
// outlive `run`, so a pending purchase meets the next start, and request counts add up until
// `makeServer` replaces the server.
constexpr const char* kUuid = "0011223344556677";

class StoreOutcomes : public storetest::StoreFixture {
  protected:
    StoreOutcomes() : StoreFixture(kUuid) {}

    std::shared_ptr<plat::RecordingPurchaseService> store =
        plat::create<plat::RecordingPurchaseService>();

    // A returning player's run up to the end of start-up, the traces of the one before
    // dropped; without the purchase service when `withStore` is off.
    void run(bool withStore = true) {
        // The old app goes before the traces are cleared, so lines written while it shuts down are
        // dropped too.
        app.reset();
        traces.clear();
        start(withStore ? store : nullptr);
    }
    // Matches part of a line, among the lines since the last `run`, so one case can't pass on a
    // trace left by the case before.
    bool traced(const std::string& part) const {
        for (const auto& t : traces)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    // Each comparison adds 0 or 1: ledger rows with the reasons "iap", something else, "iap" give
    // 2.
    std::size_t credits() {
        std::size_t n = 0;
        for (const auto& row : server->ledger(kUuid)) n += row.reason == "iap";
        return n;
    }
    // Takes a pointer to member, so a test names the pack as `&IAPBonus::twd_150`. The product
    // info and its `bonus` are dereferenced directly, so call it only once `run` has finished.
    std::int32_t bonusOf(int32_t IAPBonus::*pack) {
        return (*GameConfig::game_iapProductInfo->bonus).*pack;
    }
    // Adds the client's player model to the shared check of top bar, server and ledger. The model
    // gives a double, so the server's integer is cast before comparing.
    void expectTopBarShowsTheServersDiamonds(bool credited) {
        storetest::expectTopBarShowsTheServersDiamonds(*app, *server, kUuid, credited);
        EXPECT_EQ(GameConfig::game_playerInfo->diamond(), static_cast<double>(serverDiamonds()));
    }
    // Nothing in the player's way: no loading overlay, no error, no reconnect panel.
    void expectNothingInTheWay() {
        EXPECT_FALSE(shows("loading"));
        EXPECT_FALSE(shows("error"));
        EXPECT_FALSE(shows("reconnect"));
    }
};

TEST_F(StoreOutcomes, WithoutAPurchaseServiceAPackTapOnlyTraces) {
    for (const bool absent : {true, false}) {
        SCOPED_TRACE(absent ? "no purchase service" : "an unsupported one");
        // Set for both cases but seen by the app only in the second, where `run(true)` passes the
        // store in.
        store->supportedFlag = false;
        store->calls.clear();
        run(!absent);
        EXPECT_TRUE(traced("Purchase: the store purchase service is not supported here"));
        const std::int64_t before = serverDiamonds();
        openStore();
        tapPack(1);
        EXPECT_TRUE(traced("Purchase: no store purchase service; twd_60 not bought"));
        app->advanceFrames(60);
        EXPECT_EQ(checks(), 0u);
        if (!absent) {
            EXPECT_TRUE(store->calls.empty()) << "an unsupported service is not used";
        }
        EXPECT_TRUE(shows("iap/panel"));
        expectNothingInTheWay();
        EXPECT_EQ(serverDiamonds(), before);
        // False because nothing was bought: a ledger without a diamond row is accepted, but a row
        // that exists must still match.
        expectTopBarShowsTheServersDiamonds(false);
    }
}

TEST_F(StoreOutcomes, ACancelledOrDeclinedPurchaseSendsNothingAndThePanelStaysAsItWas) {
    for (const Answer& refusal : {Answer::cancelled(), Answer::declined()}) {
        SCOPED_TRACE(refusal.text);
        // The recorded calls outlive a run; without this the second case would count the consume
        // of the first case's paid purchase.
        store->calls.clear();
        run();
        const std::int64_t before = serverDiamonds();
        openStore();
        // Queued before the tap, since `tapPack` already runs the frames in which the dialog opens
        // and is answered.
        store->scriptDialog(refusal);
        tapPack(3);
        EXPECT_EQ(store->calls.back(), "purchase twd_300");
        EXPECT_EQ(store->openDialogs(), 0u);
        app->advanceFrames(60);
        EXPECT_EQ(checks(), 0u);
        EXPECT_EQ(store->count("consume"), 0u);
        EXPECT_TRUE(shows("iap/panel"));
        EXPECT_TRUE(shows("iap/figures/bonus_3")) << "the bonus stays";
        expectNothingInTheWay();
        EXPECT_EQ(serverDiamonds(), before);
        expectTopBarShowsTheServersDiamonds(false);

        // The packs still take taps: the next one is bought.
        store->scriptDialog(
            Answer::paid(signedPurchase("twd_300", std::string("GPA.") + refusal.text)));
        tapPack(3);
        EXPECT_EQ(checks(), 1u);
        const auto& pack = *gs::catalogue::pack("twd_300");
        EXPECT_EQ(serverDiamonds(), before + pack.diamond + pack.bonus);
        EXPECT_TRUE(store->pending.empty());
        expectTopBarShowsTheServersDiamonds(true);
        expectNothingInTheWay();
        // The new server's request count also starts at 0, which the next case's `checks()` relies
        // on.
        makeServer();  // the next case's first purchase has its bonus again
    }
}

TEST_F(StoreOutcomes, ASuccessNoticeThatIsNotJsonSendsNothingAndTheNextStartCreditsIt) {
    run();
    const std::int64_t before = serverDiamonds();
    openStore();
    const Json paid = signedPurchase("twd_600", "GPA.600");
    // The notice is cut off, with the receipt's beginning in it; the store took the money.
    const std::string cut = paid.dump().substr(0, 60);
    // JSON keys are dumped in alphabetical order, so 47 characters lead up to the signature's
    // first one and the cut keeps 13 characters of it. The app gets the cut text, while the store
    // keeps the whole `paid` as pending.
    store->scriptDialog(Answer::notJson(cut, paid));
    tapPack(4);
    app->advanceFrames(60);
    EXPECT_EQ(checks(), 0u);
    EXPECT_EQ(store->count("consume"), 0u);
    EXPECT_EQ(store->pending.size(), 1u);
    EXPECT_TRUE(shows("iap/panel"));
    expectNothingInTheWay();
    EXPECT_EQ(serverDiamonds(), before);
    expectTopBarShowsTheServersDiamonds(false);
    // Has to come before the second `run`, which clears the traces. The cut text holds part of the
    // signature, so no line may quote it.
    for (const auto& line : traces) EXPECT_EQ(line.find(cut), std::string::npos) << line;

    run();
    const auto& pack = *gs::catalogue::pack("twd_600");
    EXPECT_EQ(checks(), 1u);
    // The first request this server ever gets comes from the second start, and it carries the full
    // receipt.
    EXPECT_EQ(server->requestsTo(gs::IAP)[0].fields["receipt"], paid["receipt"]);
    EXPECT_EQ(serverDiamonds(), before + pack.diamond + pack.bonus);
    EXPECT_TRUE(store->pending.empty());
    expectTopBarShowsTheServersDiamonds(true);
    expectNothingInTheWay();
}

TEST_F(StoreOutcomes, AProductListErrorSendsNothingAndAsksOnceARun) {
    // A purchase already pending at start-up reaches the app with the product list, so a list
    // error must leave it unsent and still pending.
    store->pending = {signedPurchase("twd_150", "GPA.150")};
    store->productsError = "the store cannot be reached";
    run();
    const std::int64_t before = serverDiamonds();
    const std::vector<std::string> asked = {
        "requestProducts twd_60",  "requestProducts twd_150",  "requestProducts twd_300",
        "requestProducts twd_600", "requestProducts twd_3000", "requestProducts twd_10000"};
    std::vector<std::string> requests;
    for (const auto& c : store->calls)
        if (c.rfind("requestProducts", 0) == 0) requests.push_back(c);
    EXPECT_EQ(requests, asked);
    // An app that asked again after each error would go past 6 requests during these frames.
    app->advanceFrames(600);
    EXPECT_EQ(store->count("requestProducts"), 6u) << "no loop";
    EXPECT_EQ(checks(), 0u);
    EXPECT_EQ(store->count("consume"), 0u);
    EXPECT_EQ(store->pending.size(), 1u);
    expectNothingInTheWay();
    EXPECT_EQ(serverDiamonds(), before);
    expectTopBarShowsTheServersDiamonds(false);

    // With the error gone, the next start lists the products and sends the waiting purchase, which
    // is the server's first check.
    store->productsError.reset();
    run();
    const auto& pack = *gs::catalogue::pack("twd_150");
    EXPECT_EQ(checks(), 1u);
    EXPECT_EQ(serverDiamonds(), before + pack.diamond + pack.bonus);
    EXPECT_TRUE(store->pending.empty());
    expectTopBarShowsTheServersDiamonds(true);
}

// The server credited the purchase but the store would not consume it: it stays pending,
// and each later start sends it once more, answered as the first time and never credited
// again, until a consume goes through.
TEST_F(StoreOutcomes, ARefusedConsumeLeavesThePurchasePendingForOneRetryAStart) {
    // Checks add up over this test: one for twd_60, one for twd_150, one resend in each of the two
    // looped starts and none in the last, which makes 4.
    run();
    const std::int64_t before = serverDiamonds();
    const auto& first = *gs::catalogue::pack("twd_60");
    const auto& second = *gs::catalogue::pack("twd_150");
    const Json stuck = signedPurchase("twd_60", "GPA.60");
    openStore();
    // The refusal comes after the server has credited the purchase, so the diamonds are there
    // while the purchase stays pending.
    store->refuseConsume = true;
    store->scriptDialog(Answer::paid(stuck));
    tapPack(1);
    EXPECT_EQ(checks(), 1u);
    EXPECT_EQ(store->count("consume twd_60"), 1u);
    EXPECT_EQ(store->pending, std::vector<Json>{stuck});
    EXPECT_EQ(serverDiamonds(), before + first.diamond + first.bonus);
    expectTopBarShowsTheServersDiamonds(true);
    expectNothingInTheWay();
    app->advanceFrames(600);
    EXPECT_EQ(checks(), 1u) << "no loop";
    EXPECT_EQ(store->count("consume"), 1u);
    EXPECT_EQ(store->count("requestProducts"), 6u);

    // Another pack changes the balance before the next start.
    store->refuseConsume = false;
    // The stuck purchase was first answered before this credit. If a resend put that older balance
    // on the screen, twd_150's diamonds would be missing from the top bar, and the check after
    // each looped start would fail.
    store->scriptDialog(Answer::paid(signedPurchase("twd_150", "GPA.150")));
    tapPack(2);
    const std::int64_t total = before + first.diamond + first.bonus + second.diamond + second.bonus;
    EXPECT_EQ(serverDiamonds(), total);
    expectTopBarShowsTheServersDiamonds(true);
    EXPECT_EQ(store->pending, std::vector<Json>{stuck});

    for (const bool refuse : {true, false}) {
        SCOPED_TRACE(refuse ? "refused again" : "consumed");
        store->refuseConsume = refuse;
        // Both counts are taken before `run`, because neither the server's requests nor the
        // store's calls are cleared in this test.
        const std::size_t sent = checks();
        const std::size_t consumes = store->count("consume");
        run();
        app->advanceFrames(600);
        EXPECT_EQ(checks(), sent + 1);
        EXPECT_EQ(server->requestsTo(gs::IAP).back().fields["receipt"], stuck["receipt"]);
        EXPECT_EQ(store->count("consume"), consumes + 1);
        EXPECT_EQ(store->pending.size(), refuse ? 1u : 0u);
        EXPECT_EQ(serverDiamonds(), total) << "credited once";
        EXPECT_EQ(credits(), 2u);
        expectTopBarShowsTheServersDiamonds(true);
        expectNothingInTheWay();
    }
    run();
    EXPECT_EQ(checks(), 4u) << "nothing left to send";
}

// The verified purchase (one left pending) and the tapped pack (its dialog still open) are
// different packs: the bonus that goes is the verified one's, each at its own verification.
TEST_F(StoreOutcomes, TheBonusZeroedIsTheVerifiedPacksNotTheTappedOnes) {
    const Json left = signedPurchase("twd_150", "GPA.left");
    store->pending = {left};
    store->holdProducts = true;  // the store is slow to list what is pending
    run();
    // One held answer per pack. Until they are released the pending twd_150 does not reach the
    // app, which leaves time to tap another pack first.
    ASSERT_EQ(store->heldProducts(), 6u);
    // Both bonuses must start above 0, or finding one at 0 later would prove nothing.
    ASSERT_GT(bonusOf(&IAPBonus::twd_150), 0);
    ASSERT_GT(bonusOf(&IAPBonus::twd_600), 0);
    const std::int64_t before = serverDiamonds();
    openStore();
    // No answer is scripted this time, so the dialog for twd_600 stays open through the frames
    // that `tapPack` runs.
    tapPack(4);
    ASSERT_EQ(store->openDialogs(), 1u);
    EXPECT_TRUE(shows("iap/figures/bonus_2"));
    EXPECT_TRUE(shows("iap/figures/bonus_4"));

    store->releaseProducts();
    app->advanceFrames(10);
    ASSERT_EQ(checks(), 1u);
    EXPECT_EQ(server->requestsTo(gs::IAP)[0].fields["product_id"], "twd_150");
    const auto& verified = *gs::catalogue::pack("twd_150");
    EXPECT_EQ(serverDiamonds(), before + verified.diamond + verified.bonus);
    EXPECT_EQ(bonusOf(&IAPBonus::twd_150), 0);
    EXPECT_EQ(bonusOf(&IAPBonus::twd_600), gs::catalogue::pack("twd_600")->bonus);
    EXPECT_FALSE(shows("iap/figures/bonus_2"));
    EXPECT_FALSE(shows("iap/panel/iap_02/first_time"));
    EXPECT_TRUE(shows("iap/figures/bonus_4"));
    EXPECT_TRUE(shows("iap/panel/iap_04/first_time"));
    expectTopBarShowsTheServersDiamonds(true);

    // The tapped pack's dialog ends paid: now its bonus goes.
    ASSERT_TRUE(store->answerDialog(Answer::paid(signedPurchase("twd_600", "GPA.tapped"))));
    app->advanceFrames(10);
    ASSERT_EQ(checks(), 2u);
    EXPECT_EQ(bonusOf(&IAPBonus::twd_600), 0);
    EXPECT_FALSE(shows("iap/figures/bonus_4"));
    EXPECT_TRUE(store->pending.empty());
    expectTopBarShowsTheServersDiamonds(true);
    expectNothingInTheWay();
}

}  // namespace
