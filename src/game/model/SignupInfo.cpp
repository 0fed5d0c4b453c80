/*
 * Reads a reply that adds no keys to those of NetPacket.
 */
#include "model/SignupInfo.h"

SignupInfo::SignupInfo(const JsonValue& value) {
    input(value);
}

const JsonFields& SignupInfo::fields() const {
    static const JsonFields table{NetPacket::fields(), {}};
    return table;
}
