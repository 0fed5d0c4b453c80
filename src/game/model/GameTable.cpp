/*
 * Maps one lobby table onto its members; it is a plain JsonObject inside a reply, so no NetPacket
 * fields come first. Most numbers start as NaN, while id and time_result are integers and start at
 * 0.
 */
#include "model/GameTable.h"

GameTable::GameTable(const JsonValue& value) {
    input(value);
}

const JsonFields& GameTable::fields() const {
    static const JsonFields table{
        {"id", &GameTable::id},
        {"name", &GameTable::name},
        {"bet", &GameTable::bet},
        {"max_ratio1", &GameTable::max_ratio1},
        {"max_ratio2", &GameTable::max_ratio2},
        {"limit_min", &GameTable::limit_min},
        {"limit_max", &GameTable::limit_max},
        {"exp_win", &GameTable::exp_win},
        {"exp_lose", &GameTable::exp_lose},
        {"time_pick", &GameTable::time_pick},
        {"time_1st_bet", &GameTable::time_1st_bet},
        {"time_buying", &GameTable::time_buying},
        {"time_2nd_bet", &GameTable::time_2nd_bet},
        {"time_result", &GameTable::time_result},
    };
    return table;
}
