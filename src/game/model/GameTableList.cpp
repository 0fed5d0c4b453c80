/*
 * Maps the "table" key of a reply, next to the NetPacket keys, onto a list of GameTable objects.
 */
#include "model/GameTableList.h"

GameTableList::GameTableList(const JsonValue& value) {
    input(value);
}

const JsonFields& GameTableList::fields() const {
    static const JsonFields table{NetPacket::fields(),
                                  {
                                      {"table", &GameTableList::table},
                                  }};
    return table;
}
