/*
 * Adds a product id, a validity flag and a diamond count to the keys read for a NetPacket.
 */
#include "model/IAPInfo.h"

IAPInfo::IAPInfo(const JsonValue& value) {
    input(value);
}

const JsonFields& IAPInfo::fields() const {
    // The class name in the call matters: a plain fields() is virtual and would re-enter this
    // initialiser.
    static const JsonFields table{NetPacket::fields(),
                                  {
                                      {"product_id", &IAPInfo::product_id},
                                      {"valid", &IAPInfo::valid},
                                      {"player_diamond", &IAPInfo::player_diamond},
                                  }};
    return table;
}
