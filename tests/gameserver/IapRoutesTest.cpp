/*
 * Buys diamond packs through the server's /iap route with receipts signed on the spot, and
 * compares the balance before and after. The fixture's server holds the public half of the test
 * store key, so a receipt signed with the private half is accepted, while one signed with another
 * key or altered after signing is refused. The order id is what tells a new purchase from a resent
 * one, so the tests change it unless the resend is the point.
 */
#include <gtest/gtest.h>

#include "ServerCall.h"
#include "gameserver/Catalogue.h"
#include "gameserver/IapRoutes.h"
#include "platform/net/Cipher.h"
#include "platform/net/Signature.h"
#include "support/StoreKeys.h"

using gstest::call;
using nlohmann::json;

namespace {

// Derives the public key from the private key that receipt() signs with by default, so the two
// always match.
gs::ServerConfig withStoreKey() {
    gs::ServerConfig c;
    c.iapPublicKey = *plat::rsaPublicKeyOf(testing_support::testStoreKey());
    return c;
}

class Iap : public ::testing::Test {
  protected:
    // Must stay above the tokens: members are initialised in declaration order, and both sign-ups
    // call this server.
    gs::GameServer server{withStoreKey()};
    std::string token = gstest::signUpAndIn(server, "AAAA000011112222", "Buyer");
    std::string other = gstest::signUpAndIn(server, "BBBB000011112222", "Other");

    static json receipt(const std::string& orderId, const std::string& product,
                        const std::string& key = testing_support::testStoreKey()) {
        // A signature holds for exact bytes, so the dumped text itself is signed and sent, not the
        // object.
        const std::string data =
            json{{"orderId", orderId}, {"productId", product}, {"purchaseToken", "t"}}.dump();
        return {{"signedData", data}, {"signature", *plat::rsaSign(key, data)}};
    }
    // The product is sent beside the receipt, so a test can ask for another pack than the one
    // signed for. An empty `who` means the first account.
    json buy(const json& r, const std::string& product, const std::string& who = "") {
        return call(server, "/iap",
                    {{"token", who.empty() ? token : who},
                     {"receipt_type", "sandbox"},
                     {"receipt", r},
                     {"product_id", product},
                     {"app_id", "com.quenbo.tarnex"}});
    }
    std::int64_t diamonds(const char* uuid = "AAAA000011112222") {
        return server.player(uuid)->diamond;
    }
};

TEST_F(Iap, CreditsThePackWithItsBonusOnTheFirstPurchaseOnly) {
    const auto& pack = *gs::catalogue::pack("twd_600");
    const std::int64_t start = diamonds();
    json r = buy(receipt("SBX.1", "twd_600"), "twd_600");
    ASSERT_EQ(r["result"], 1);
    EXPECT_EQ(r["player_diamond"], start + pack.diamond + pack.bonus);
    EXPECT_EQ(diamonds(), start + pack.diamond + pack.bonus);
    // The product list now shows the bonus gone.
    EXPECT_EQ(call(server, "/iap/product", {{"token", token}})["bonus"]["twd_600"], 0);

    // A new order id makes this a second purchase, not a resend: two packs in all, but one bonus.
    r = buy(receipt("SBX.2", "twd_600"), "twd_600");
    ASSERT_EQ(r["result"], 1);
    EXPECT_EQ(diamonds(), start + 2 * pack.diamond + pack.bonus);
}

TEST_F(Iap, AResentReceiptIsAnsweredAsBeforeAndCreditedOnce) {
    const json once = receipt("SBX.7", "twd_60");
    const json first = buy(once, "twd_60");
    ASSERT_EQ(first["result"], 1);
    const std::int64_t after = diamonds();
    EXPECT_EQ(buy(once, "twd_60"), first);
    EXPECT_EQ(diamonds(), after);
    // After another credit it is still answered 1, with the balance as it is now.
    const auto& more = *gs::catalogue::pack("twd_300");
    // The bonus belongs to the pack, not the account: twd_60 has been bought already, yet the
    // first twd_300 still brings its own.
    ASSERT_EQ(buy(receipt("SBX.11", "twd_300"), "twd_300")["result"], 1);
    json again = buy(once, "twd_60");
    EXPECT_EQ(again["result"], 1);
    EXPECT_EQ(again["product_id"], "twd_60");
    EXPECT_EQ(again["player_diamond"], after + more.diamond + more.bonus);
    EXPECT_EQ(diamonds(), after + more.diamond + more.bonus);
    // Another account presenting the same order gets nothing.
    const std::int64_t otherBefore = diamonds("BBBB000011112222");
    EXPECT_EQ(buy(once, "twd_60", other)["result"], gs::code::kReceiptOtherAccount);
    EXPECT_EQ(diamonds("BBBB000011112222"), otherBefore);
}

TEST_F(Iap, RefusedReceiptsChangeNothing) {
    json changedData = receipt("SBX.3", "twd_60");
    // Keeps the signature made for twd_60. The request will ask for twd_10000 as well, so that the
    // products agree and the signature alone gives the change away.
    changedData["signedData"] = json{{"orderId", "SBX.3"}, {"productId", "twd_10000"}}.dump();
    json noSignature = receipt("SBX.4", "twd_60");
    noSignature.erase("signature");
    json signatureChanged = receipt("SBX.12", "twd_60");
    std::string signature = *plat::base64Decode(signatureChanged["signature"].get<std::string>());
    // Flips one bit and encodes again, so the signature keeps its length and stays valid base64.
    signature[signature.size() / 2] = static_cast<char>(signature[signature.size() / 2] ^ 0x01);
    signatureChanged["signature"] = plat::base64Encode(signature);
    // A genuine receipt that names the requested product gets as far as the catalogue, and only
    // then can it be refused as an unknown pack. A bad signature or a product that differs from
    // the receipt's is answered as forged.
    const struct {
        const char* name;
        json receipt;
        std::string product;
        int code;
    } cases[] = {
        {"signed by another key", receipt("SBX.5", "twd_60", testing_support::otherStoreKey()),
         "twd_60", gs::code::kReceiptForged},
        {"signed data changed", changedData, "twd_10000", gs::code::kReceiptForged},
        {"no signature", noSignature, "twd_60", gs::code::kReceiptForged},
        {"a byte of the signature changed", signatureChanged, "twd_60", gs::code::kReceiptForged},
        {"receipt of another pack", receipt("SBX.6", "twd_60"), "twd_3000",
         gs::code::kReceiptForged},
        {"receipt is text", json("{}"), "twd_60", gs::code::kReceiptForged},
        {"pack not on sale", receipt("SBX.8", "twd_1500"), "twd_1500",
         gs::code::kReceiptUnknownPack},
        {"unknown pack", receipt("SBX.9", "gold"), "gold", gs::code::kReceiptUnknownPack},
    };
    const std::int64_t start = diamonds();
    for (const auto& c : cases) {
        EXPECT_EQ(buy(c.receipt, c.product)["result"], c.code) << c.name;
    }
    EXPECT_EQ(diamonds(), start);
    // The receipt is good and its order unused, so the token is the one reason to refuse.
    EXPECT_EQ(buy(receipt("SBX.10", "twd_60"), "twd_60", "stale")["result"], gs::code::kBadToken);
}

}  // namespace
