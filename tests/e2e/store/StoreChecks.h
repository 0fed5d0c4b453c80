#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "gameserver/GameServer.h"
#include "gameserver/Ledger.h"
#include "lib/ZoConvertNumber.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/net/Signature.h"
#include "support/AppHarness.h"
#include "support/StoreKeys.h"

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

}  // namespace storetest
