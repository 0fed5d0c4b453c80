/*
 * Declares the sender that DoubleView uses to fetch the options' multiples and place its bet, with
 * the outcome delivered to the callbacks.
 */
#pragma once
#include <cstdint>
#include <string>

#include "lib/net/SessionInfo.h"
#include "platform/core/Object.h"

// Sends the double-up's two requests; keeps no state.
class DoubleController : public plat::Object {
  public:
    void fetchConfig(const std::string& token, NetCallback onSuccess, NetCallback onFail);
    void bet(const std::string& token, double game_id, int32_t bet_option, double bet_amount,
             NetCallback onSuccess, NetCallback onFail);
};
