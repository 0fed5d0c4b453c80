/*
 * Builds the config and bet requests of the double-up and hands them to SessionManager, with the
 * caller's callbacks moved along. Results reach the caller through those callbacks alone.
 */
#include "Double/DoubleController.h"

#include <memory>

#include "Double/Model/DoubleSettle.h"
#include "Protocol.h"
#include "SessionManager.h"
#include "platform/core/Numbers.h"

void DoubleController::fetchConfig(const std::string& token, NetCallback onSuccess,
                                   NetCallback onFail) {
    SessionManager::instance().request(Protocol::DOUBLE_CONFIG, NetParams{{"token", token}},
                                       std::move(onSuccess), std::move(onFail));
}

void DoubleController::bet(const std::string& token, double game_id, int32_t bet_option,
                           double bet_amount, NetCallback onSuccess, NetCallback onFail) {
    // Shared ownership, because the body's lambda keeps the settle data after this method has
    // returned.
    auto settle = std::make_shared<DoubleSettle>();
    settle->token = token;
    settle->game_id = game_id;
    settle->bet_option = bet_option;
    settle->bet_amount = bet_amount;
    // Identifiers and coins go on the wire as plain integers.
    auto body = NetParams::live([settle] {
        // The overwrites must follow toJson, which makes the object they change. They replace two
        // doubles with 64-bit integers, while token and bet_option stay as toJson wrote them.
        JsonValue fields = settle->toJson();
        fields["game_id"] = plat::toInt64(settle->game_id);
        fields["bet_amount"] = plat::toInt64(settle->bet_amount);
        return fields;
    });
    SessionManager::instance().request(Protocol::DOUBLE_BET, std::move(body), std::move(onSuccess),
                                       std::move(onFail));
}
