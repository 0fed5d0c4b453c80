// Sign-up with a nickname and sign-in with the device identifier.
#include "gameserver/AccountRoutes.h"

#include <cctype>

#include "gameserver/DuelRoutes.h"
#include "gameserver/PlayerJson.h"
#include "gameserver/Routes.h"
#include "gameserver/Utf8.h"

namespace gs {

namespace {

bool validDevice(const std::string& device) {
    return device == "ANDROID" || device == "iOS";
}

nlohmann::json result(int code) {
    return {{"result", code}};
}

nlohmann::json signup(RouteContext& ctx, const nlohmann::json& fields) {
    // Any unusable field leaves the form up for another try: -2.
    std::optional<std::string> uuid, name, device;
    try {
        uuid = optionalStringField(fields, "uuid");
        name = optionalStringField(fields, "name");
        device = optionalStringField(fields, "device");
    } catch (const RouteError&) {
        return result(code::kSignupRefused);
    }
    if (!uuid || !name || !device || !usableUuid(*uuid) || !validDevice(*device) ||
        !usableNickname(*name)) {
        return result(code::kSignupRefused);
    }
    // A sign-up sent again for a device that already has its account (a lost reply, a retry)
    // succeeds again and leaves the account as it is.
    if (ctx.store.playerByUuid(*uuid)) return result(code::kOk);
    if (ctx.store.nicknameTaken(*name)) return result(code::kNicknameInUse);
    ctx.store.createPlayer(*uuid, *name, *device, ctx.now);
    return result(code::kOk);
}

nlohmann::json signin(RouteContext& ctx, const nlohmann::json& fields) {
    const std::string uuid = stringField(fields, "uuid");
    const auto device = optionalStringField(fields, "device");
    optionalStringField(fields, "version");  // checked for its type; any version may play
    auto player = ctx.store.playerByUuid(uuid);
    if (!player) return result(code::kNoAccount);
    {
        // A match still open is one the player left: it is settled now and told below.
        Transaction t(ctx.store.db());
        settleUnfinished(ctx, *player);
        t.commit();
    }
    auto [token, expire] = ctx.issueToken(*player);
    const nlohmann::json reply = signinReply(*player, token, expire);
    // The unfinished match is told once; the device follows the account to a new phone.
    bool changed = false;
    if (player->uncompleteGameId != 0 || player->uncompleteWinlose != 0 ||
        player->rewardCoin != 0 || player->rewardDiamond != 0) {
        player->uncompleteGameId = 0;
        player->uncompleteWinlose = 0;
        player->rewardCoin = 0;
        player->rewardDiamond = 0;
        changed = true;
    }
    if (device && validDevice(*device) && *device != player->device) {
        player->device = *device;
        changed = true;
    }
    if (changed) ctx.store.savePlayer(*player);
    return reply;
}

}  // namespace

bool usableUuid(const std::string& uuid) {
    if (uuid.empty() || uuid.size() > kMaxUuidLength) return false;
    for (unsigned char c : uuid) {
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    }
    return true;
}

bool usableNickname(const std::string& name) {
    const auto codePoints = utf8CodePoints(name);
    if (!codePoints) return false;
    int units = 0;
    for (const char32_t cp : *codePoints) {
        if (cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0)) return false;
        units += cp >= 0x10000 ? 2 : 1;
    }
    return units >= 1 && units <= kMaxNicknameUnits &&
           name.find_first_not_of(' ') != std::string::npos;
}

void addAccountRoutes(RouteHandlers& routes) {
    routes[USER_SIGNUP] = signup;
    routes[USER_SIGNIN] = signin;
}

}  // namespace gs
