/*
 * Turns the reply to an open-bet request into a match record, letting through only result 1 with
 * five distinct valid cards.
 */
#include "item/OpenBetReply.h"

#include <string>

#include "item/Poker.h"
#include "lib/net/NetEvent.h"
#include "model/OpenBetInfo.h"
#include "ui/ErrorMessagePanel.h"

std::shared_ptr<OpenBetInfo> OpenBetReply::fnRead(const NetEvent& e) {
    if (e.result == 1) {
        auto info = std::make_shared<OpenBetInfo>(JsonValue(e.text()));
        if (Poker::fnIsCardList(info->player_cards, 5)) return info;
    }
    // A granted reply with an unfit hand ends here too, so the posted text can read "onOpenBet 1".
    ErrorMessagePanel::fnPost("onOpenBet " + std::to_string(e.result));
    return nullptr;
}
