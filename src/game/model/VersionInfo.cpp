/*
 * Reads the NetPacket keys and one nested object, "version", whose strings Version maps with its
 * own table.
 */
#include "model/VersionInfo.h"

VersionInfo::VersionInfo(const JsonValue& value) {
    input(value);
}

const JsonFields& VersionInfo::fields() const {
    static const JsonFields table{NetPacket::fields(),
                                  {
                                      {"version", &VersionInfo::version},
                                  }};
    return table;
}
