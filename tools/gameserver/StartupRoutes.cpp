// The opening chain after sign-in: version check, table list, store products and key.
#include "gameserver/Catalogue.h"
#include "gameserver/Routes.h"

namespace gs {

namespace {

// Asks for no token, so the check also works before sign-in. It does not look at the client's own
// version: the reply carries the current one with its message and address.
nlohmann::json version(RouteContext& ctx, const nlohmann::json& fields) {
    // The value is not used; the call makes an "os" that is neither text nor null answer
    // kBadRequest.
    optionalStringField(fields, "os");
    const auto language = optionalStringField(fields, "language");
    const VersionNotice& v = ctx.config.version;
    return {{"result", code::kOk},
            {"version",
             {{"value", v.value},
              {"message", language && *language == "tw" ? v.messageTw : v.messageEn},
              {"url", v.url}}}};
}

nlohmann::json tables(RouteContext& ctx, const nlohmann::json& fields) {
    // Called for its exception alone: without a live token the list is not built.
    ctx.authenticate(fields);
    // Starting from array() makes an empty list go out as [] and not as null; object() does the
    // same for the maps in products.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& t : catalogue::tables()) {
        list.push_back({{"id", t.id},
                        {"name", t.name},
                        {"bet", t.bet},
                        {"max_ratio1", t.maxRatio1},
                        {"max_ratio2", t.maxRatio2},
                        {"limit_min", t.limitMin},
                        {"limit_max", t.limitMax},
                        {"exp_win", t.expWin},
                        {"exp_lose", t.expLose},
                        {"time_pick", t.timePick},
                        {"time_1st_bet", t.time1stBet},
                        {"time_buying", t.timeBuying},
                        {"time_2nd_bet", t.time2ndBet},
                        {"time_result", t.timeResult}});
    }
    return {{"result", code::kOk}, {"table", list}};
}

nlohmann::json products(RouteContext& ctx, const nlohmann::json& fields) {
    const PlayerState player = ctx.authenticate(fields);
    nlohmann::json product = nlohmann::json::object();
    nlohmann::json bonus = nlohmann::json::object();
    // Both maps are keyed by product id, so the client can pair a pack's diamonds with its bonus.
    // The bonus depends on the player, which is why the authenticated player is kept here.
    for (const auto& p : catalogue::packs()) {
        const std::string id(p.productId);
        product[id] = p.diamond;
        // The first purchase of a pack carries its bonus; after that it is gone.
        bonus[id] = ctx.store.packBought(player.id, id) ? 0 : p.bonus;
    }
    return {{"result", code::kOk}, {"product", product}, {"bonus", bonus}};
}

nlohmann::json storeKey(RouteContext& ctx, const nlohmann::json& fields) {
    ctx.authenticate(fields);
    // Only the type is checked, as with "os" above.
    optionalStringField(fields, "app_id");
    return {{"result", code::kOk}, {"publicKey", ctx.config.iapPublicKey}};
}

}  // namespace

// Each handler goes into the slot its route constant names, and the array does no bounds check.
// Assigning a slot again would replace its handler.
void addStartupRoutes(RouteHandlers& routes) {
    routes[VERSION] = version;
    routes[GAME_TABLE] = tables;
    routes[IAP_PRODUCT] = products;
    routes[IAP_KEY] = storeKey;
}

}  // namespace gs
