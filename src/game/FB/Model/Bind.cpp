/*
 * Fills a bind reply from JSON, its table adding "uuid" to the fields of NetPacket.
 */
#include "FB/Model/Bind.h"

Bind::Bind(const JsonValue& value) {
    input(value);
}

const JsonFields& Bind::fields() const {
    static const JsonFields table{NetPacket::fields(),
                                  {
                                      {"uuid", &Bind::uuid},
                                  }};
    return table;
}
