// Sign-up with a nickname and sign-in with the device identifier.
#include "gameserver/AccountRoutes.h"

#include <cctype>

#include "gameserver/DuelRoutes.h"
#include "gameserver/PlayerJson.h"
#include "gameserver/Routes.h"

namespace gs {

namespace {

// Number of UTF-16 units of a UTF-8 text, or -1 when the text is not UTF-8 or holds a
// control character.
int utf16Length(const std::string& text) {
    int units = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xe0) == 0xc0) {
            extra = 1;
            cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return -1;
        }
        if (i + extra >= text.size()) return -1;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xc0) != 0x80) return -1;
            cp = (cp << 6) | (d & 0x3f);
        }
        static constexpr char32_t kMinOf[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMinOf[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return -1;
        if (cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0)) return -1;
        units += cp >= 0x10000 ? 2 : 1;
        i += 1 + extra;
    }
    return units;
}

bool validUuid(const std::string& uuid) {
    if (uuid.empty() || uuid.size() > kMaxUuidLength) return false;
    for (unsigned char c : uuid) {
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    }
    return true;
}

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
    if (!uuid || !name || !device || !validUuid(*uuid) || !validDevice(*device)) {
        return result(code::kSignupRefused);
    }
    const int length = utf16Length(*name);
    if (length < 1 || length > kMaxNicknameUnits ||
        name->find_first_not_of(' ') == std::string::npos) {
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

void addAccountRoutes(RouteHandlers& routes) {
    routes[USER_SIGNUP] = signup;
    routes[USER_SIGNIN] = signin;
}

}  // namespace gs
