/*
 * Turns random bytes from the installed platform's facts into upper-case hexadecimal text.
 */
#include "util/UUID.h"

#include <stdexcept>

#include "platform/core/Platform.h"
#include "platform/facts/RuntimeFacts.h"

UUID& UUID::instance() {
    static UUID maker{Token{}};
    return maker;
}

std::string UUID::gen() {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    auto& facts = plat::platform().facts;
    if (!facts) throw std::logic_error("no runtime facts installed");
    auto bytes = facts->randomBytes(8);
    std::string out;
    out.reserve(16);
    for (std::uint8_t b : bytes) {
        // High half first: byte 0x4F gives "4F", so 8 bytes fill the 16 reserved characters.
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0f]);
    }
    return out;
}
