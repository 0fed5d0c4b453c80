#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../ScreenReads.h"
#include "GameConfig.h"
#include "event/GameEvent.h"
#include "gameserver/GameServer.h"
#include "gameserver/IapRoutes.h"
#include "gameserver/Ledger.h"
#include "lib/ZoConvertNumber.h"
#include "platform/core/Trace.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/DisplayTree.h"
#include "platform/net/Signature.h"
#include "support/AppHarness.h"
#include "support/StoreKeys.h"
#include "util/EventManager.h"

// What the store tests read off the screen and the server.
namespace storetest {

// The characters that the glyphs of a digit figure (QuenboDiamond, QuenboCoin, ...) show,
// left to right ("1,234"); "?" for a glyph frame that is no character.
inline std::string glyphText(const plat::DisplayObjectPtr& figure) {
    std::vector<std::shared_ptr<plat::Clip>> glyphs;
    std::vector<plat::DisplayObjectPtr> todo{figure};
    while (!todo.empty()) {
        auto node = todo.back();
        todo.pop_back();
        if (auto clip = std::dynamic_pointer_cast<plat::Clip>(node)) {
            glyphs.push_back(clip);
        } else if (auto box = std::dynamic_pointer_cast<plat::Container>(node)) {
            for (const auto& child : box->children()) todo.push_back(child);
        }
    }
    std::sort(glyphs.begin(), glyphs.end(),
              [](const auto& a, const auto& b) { return a->x() < b->x(); });
    std::string out;
    for (const auto& g : glyphs) {
        char shown = '?';
        for (const char c : std::string("0123456789+-,")) {
            if (ZoConvertNumber::fnGlyphFrame(std::string(1, c)) == g->currentFrame()) shown = c;
        }
        out += shown;
    }
    return out;
}

// The figure without its thousands commas.
inline std::string digitsOf(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return text;
}

// What the top bar's diamond figure shows, commas dropped.
inline std::string topBarDiamonds(const testing_support::AppHarness& app) {
    return digitsOf(glyphText(app.find("topBar/diamondIAP/figure")));
}

// The balance after the last diamond row of the player's ledger; none without one.
inline std::optional<std::int64_t> ledgerDiamonds(gs::GameServer& server, const std::string& uuid) {
    std::optional<std::int64_t> after;
    for (const auto& row : server.ledger(uuid)) {
        if (row.balance == gs::balance::kDiamond) after = row.after;
    }
    return after;
}

// The top bar shows the server's diamonds, and the ledger's last diamond row agrees (when
// there is one; `credited` demands one).
inline void expectTopBarShowsTheServersDiamonds(const testing_support::AppHarness& app,
                                                gs::GameServer& server, const std::string& uuid,
                                                bool credited) {
    const std::int64_t diamonds = server.player(uuid)->diamond;
    EXPECT_EQ(topBarDiamonds(app), std::to_string(diamonds));
    const auto ledger = ledgerDiamonds(server, uuid);
    if (credited) {
        ASSERT_TRUE(ledger) << "no diamond row in the ledger";
    }
    if (ledger) {
        EXPECT_EQ(*ledger, diamonds);
    }
}

// A purchase as an app store hands it out, its signed data signed with the store key.
inline nlohmann::json signedPurchase(const std::string& productId, const std::string& orderId,
                                     const std::string& key = testing_support::testStoreKey()) {
    const std::string data =
        nlohmann::json{{"orderId", orderId},     {"packageName", "com.quenbo.tarnex"},
                       {"productId", productId}, {"purchaseTime", 1'800'000'000'000},
                       {"purchaseState", 0},     {"purchaseToken", "token-" + orderId}}
            .dump();
    return {{"receiptType", "recorded"},
            {"productId", productId},
            {"receipt", {{"signedData", data}, {"signature", *plat::rsaSign(key, data)}}}};
}

// The diamond store's tests: the local game server with the account `uuid` on it, the app
// started against it as a returning player, and every trace line kept.
class StoreFixture : public ::testing::Test {
  protected:
    explicit StoreFixture(std::string uuid) : uuid_(std::move(uuid)) {}

    std::shared_ptr<gs::GameServer> server;
    std::unique_ptr<testing_support::AppHarness> app;
    std::vector<std::string> traces;

    void SetUp() override {
        plat::setTraceSink([this](const std::string& line) { traces.push_back(line); });
        makeServer();
    }
    void TearDown() override {
        app.reset();
        plat::setTraceSink(nullptr);
    }
    // A new server, whose store check trusts the key `checkedWith`, with the account on it.
    void makeServer(const std::string& checkedWith = testing_support::testStoreKey()) {
        gs::ServerConfig config;
        config.iapPublicKey = *plat::rsaPublicKeyOf(checkedWith);
        server = std::make_shared<gs::GameServer>(config);
        server->addPlayer(uuid_, "Buyer");
    }

    // A returning player's run up to the end of start-up, with `service` as the app store
    // (none when null).
    void start(std::shared_ptr<plat::PurchaseService> service) {
        app.reset();
        testing_support::AppOptions o;
        o.server = server;
        o.purchase = std::move(service);
        o.storedTexts = {{"FIRST_SIGN_IN", "FIRST_SIGN_IN"}, {"UUID", uuid_}};
        app = std::make_unique<testing_support::AppHarness>(o);
        for (int i = 0; i < 1200 && !GameConfig::game_iapKey; ++i) app->advanceFrames(1);
        ASSERT_TRUE(GameConfig::game_iapKey);
        app->advanceFrames(10);
    }
    void openStore() {
        GameEvent open(GameEvent::GAME_IAP_EVENT);
        EventManager::instance().trigger(open);
        app->advanceFrames(1);
    }
    // Taps a pack and lets the store's dialog and the server's check run.
    void tapPack(int slot) {
        ASSERT_TRUE(app->tap("iap/panel/iap_0" + std::to_string(slot)));
        app->advanceFrames(10);
    }
    bool shows(const std::string& path) { return e2etest::shows(*app, path); }
    std::int64_t serverDiamonds() { return server->player(uuid_)->diamond; }
    std::size_t checks() { return server->requestsTo(gs::IAP).size(); }

  private:
    std::string uuid_;
};

}  // namespace storetest
