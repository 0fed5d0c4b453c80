/*
 * Reads the "publicKey" string of a reply along with the NetPacket keys.
 */
#include "model/IAPKey.h"

IAPKey::IAPKey(const JsonValue& value) {
    input(value);
}

const JsonFields& IAPKey::fields() const {
    static const JsonFields table{NetPacket::fields(),
                                  {
                                      {"publicKey", &IAPKey::publicKey},
                                  }};
    return table;
}
