/*
 * Reads two nested objects, "product" and "bonus", beside the NetPacket keys; each has its own
 * table of pack keys.
 */
#include "model/IAPProductInfo.h"

IAPProductInfo::IAPProductInfo(const JsonValue& value) {
    input(value);
}

const JsonFields& IAPProductInfo::fields() const {
    static const JsonFields table{NetPacket::fields(),
                                  {
                                      {"product", &IAPProductInfo::product},
                                      {"bonus", &IAPProductInfo::bonus},
                                  }};
    return table;
}
