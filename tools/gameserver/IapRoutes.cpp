/*
 * Credits a diamond pack for a signed store receipt, once per order. The request passes from
 * sign-in to signature, signed data and catalogue, and a failure at any of these throws before the
 * order is looked up. An order already in iap_replies gets its stored answer with the current
 * balance. A new one is credited through the Ledger, and the purchase, the answer and the player
 * are written in one transaction.
 */
#include "gameserver/IapRoutes.h"

#include "gameserver/Catalogue.h"
#include "gameserver/Ledger.h"
#include "gameserver/Tokens.h"
#include "platform/net/Signature.h"

namespace gs {

namespace {

using Json = nlohmann::json;

// The answer each credited order got, so that a resent receipt is answered the same.
void ensureSchema(Database& db) {
    db.createOnce(R"sql(
CREATE TABLE IF NOT EXISTS iap_replies (
    receipt_digest TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL,
    reply TEXT NOT NULL
);
)sql");
}

// A missing key and a value that is not a string both give an empty string, so the callers need
// only one test for either.
std::string textOf(const Json& object, const char* key) {
    auto v = object.find(key);
    return v != object.end() && v->is_string() ? v->get<std::string>() : std::string();
}

Json iap(RouteContext& ctx, const Json& fields) {
    PlayerState player = ctx.authenticate(fields);
    const std::string productId = stringField(fields, "product_id");
    optionalStringField(fields, "receipt_type");
    auto receipt = fields.find("receipt");
    if (receipt == fields.end() || !receipt->is_object()) throw RouteError(code::kReceiptForged);
    const std::string signedData = textOf(*receipt, "signedData");
    const std::string signature = textOf(*receipt, "signature");
    // The signature covers the exact text of signedData, so it is checked on the raw string before
    // any of it is parsed or believed.
    if (signedData.empty() || !plat::rsaVerify(ctx.config.iapPublicKey, signedData, signature)) {
        throw RouteError(code::kReceiptForged, "receipt signature");
    }
    // Parsing without exceptions gives a discarded value for bad JSON. That is not an object, so
    // orderId stays empty and the request is refused below.
    const Json data = Json::parse(signedData, nullptr, false);
    const std::string orderId = data.is_object() ? textOf(data, "orderId") : std::string();
    // The product_id of the request is not signed. It has to equal the signed one, or the receipt
    // of a small pack could claim a larger one.
    if (orderId.empty() || textOf(data, "productId") != productId) {
        throw RouteError(code::kReceiptForged, "receipt data");
    }
    const catalogue::Pack* pack = catalogue::pack(productId);
    // This product is refused by its id even if the catalogue lists it.
    if (!pack || productId == "twd_1500") throw RouteError(code::kReceiptUnknownPack);

    Database& db = ctx.store.db();
    ensureSchema(db);
    // The digest is taken from the order id and not the receipt text, so another receipt for the
    // same order meets the same row.
    const std::string digest = tokenDigest("order:" + orderId);
    {
        Statement q(db, "SELECT player_id, reply FROM iap_replies WHERE receipt_digest = ?1");
        q.bind(1, digest);
        if (q.step()) {
            if (q.integer(0) != player.id) throw RouteError(code::kReceiptOtherAccount);
            // Answered as the first time, with the balance as it is now: the diamonds the
            // first answer gave may have changed since.
            Json again = Json::parse(q.text(1));
            again["player_diamond"] = player.diamond;
            return again;
        }
    }
    // Read before this order's own purchases row is written. A pack of 100 diamonds with a bonus
    // of 20 credits 120 the first time and 100 later.
    const bool first = !ctx.store.packBought(player.id, productId);
    const std::int64_t credited = pack->diamond + (first ? pack->bonus : 0);
    Transaction tx(db);
    // Raises player.diamond in memory as well, so the reply has to be built after it to show the
    // new balance.
    Ledger(db).post(player, std::nullopt, "iap", balance::kDiamond, credited, ctx.now);
    const Json reply = {{"result", code::kOk},
                        {"product_id", productId},
                        {"valid", true},
                        {"player_diamond", player.diamond}};
    Statement(db,
              "INSERT INTO purchases (player_id, product_id, receipt_digest, diamond, at) "
              "VALUES (?1, ?2, ?3, ?4, ?5)")
        .bind(1, player.id)
        .bind(2, productId)
        .bind(3, digest)
        .bind(4, credited)
        .bind(5, ctx.now)
        .run();
    // A plain INSERT: the primary key refuses a second row for the same order instead of replacing
    // the first answer.
    Statement(db, "INSERT INTO iap_replies (receipt_digest, player_id, reply) VALUES (?1, ?2, ?3)")
        .bind(1, digest)
        .bind(2, player.id)
        .bind(3, reply.dump())
        .run();
    // A throw here leaves before the commit, which comes last so that the credit, purchase and
    // kept answer stand together.
    if (!ctx.store.savePlayer(player)) throw RouteError(code::kServerError, "player vanished");
    tx.commit();
    return reply;
}

}  // namespace

void addIapRoutes(RouteHandlers& routes) {
    routes[IAP] = iap;
}

}  // namespace gs
