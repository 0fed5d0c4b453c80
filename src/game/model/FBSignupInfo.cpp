/*
 * Maps the Facebook sign-up reply, adding a single key to the fields of NetPacket.
 */
#include "model/FBSignupInfo.h"

FBSignupInfo::FBSignupInfo(const JsonValue& value) {
    input(value);
}

const JsonFields& FBSignupInfo::fields() const {
    static const JsonFields table{NetPacket::fields(),
                                  {
                                      {"uuid", &FBSignupInfo::uuid},
                                  }};
    return table;
}
