/*
 * Supplies the app's version text and reduces a version to one integer for comparison. The text
 * overload splits its argument and ends in the numeric overload, so both share one weighting.
 */
#include "lib/VersionNumber.h"

#include <charconv>

#include "platform/core/Platform.h"
#include "platform/facts/RuntimeFacts.h"

std::string VersionNumber::fnGetVersionNumber() {
    // Platform facts win; the built-in constant serves when no platform or no facts are installed.
    if (plat::hasPlatform() && plat::platform().facts) return plat::platform().facts->appVersion();
    return QUENBO_VERSION;
}

int32_t VersionNumber::fnGetVersionWeights(int32_t a, int32_t b, int32_t c) {
    // Wraps like 32-bit arithmetic instead of overflowing.
    uint32_t w =
        static_cast<uint32_t>(a) * 100u + static_cast<uint32_t>(b) * 10u + static_cast<uint32_t>(c);
    return static_cast<int32_t>(w);
}

int32_t VersionNumber::fnGetVersionWeights(const std::string& version) {
    int32_t parts[3] = {0, 0, 0};
    std::string::size_type start = 0;
    for (int i = 0; i < 3 && start <= version.size(); ++i) {
        auto end = version.find('.', start);
        if (end == std::string::npos) end = version.size();
        const char* first = version.data() + start;
        const char* last = version.data() + end;
        int32_t value = 0;
        auto [p, ec] = std::from_chars(first, last, value);
        // The number must fill the whole part, so "3b", an empty part or an overflowing one counts
        // as 0: "1..3" weighs 103.
        parts[i] = (ec == std::errc() && p == last && first != last) ? value : 0;
        if (end == version.size()) break;
        start = end + 1;
    }
    return fnGetVersionWeights(parts[0], parts[1], parts[2]);
}
