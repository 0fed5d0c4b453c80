/*
 * Reads the "value", "message" and "url" strings nested under "version" in VersionInfo.
 */
#include "model/Version.h"

Version::Version(const JsonValue& value) {
    input(value);
}

const JsonFields& Version::fields() const {
    static const JsonFields table{
        {"value", &Version::value},
        {"message", &Version::message},
        {"url", &Version::url},
    };
    return table;
}
