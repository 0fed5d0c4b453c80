/*
 * Turns random numbers into list places for the templates in the header. fnGetRanIndex makes a
 * single draw, and drawPlaces repeats it until it has enough distinct places. tooMany must be
 * asked first, because drawPlaces relies on count being at most n.
 */
#include "lib/RandomMachine.h"

#include <stdexcept>

#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/core/RandomSource.h"
#include "platform/core/Trace.h"

std::size_t RandomMachine::fnGetRanIndex(std::size_t n) {
    // A list of one needs no random source; a longer one throws when none is installed.
    if (n <= 1) return 0;
    auto& source = plat::platform().random;
    if (!source) throw std::logic_error("no random source installed");
    double r = source->next();
    if (!(r >= 0)) r = 0;  // also NaN
    if (r >= 1) r = std::nextafter(1.0, 0.0);
    // With n = 4, r = 0.5 gives floor(1.5 + 0.5) = 2, and r = 0.1 gives floor(0.8) = 0.
    auto place = static_cast<std::size_t>(std::floor(r * static_cast<double>(n - 1) + 0.5));
    return place < n ? place : n - 1;
}

int32_t RandomMachine::emptyPick() {
    plat::trace("RandomMachine: pick from an empty list");
    return 0;
}

int32_t RandomMachine::toInt(double value) {
    return plat::toInt32(value);
}

bool RandomMachine::tooMany(std::size_t n, int32_t count) {
    if (count < 1 || static_cast<std::size_t>(count) <= n) return false;
    plat::trace("RandomMachine: asked for " + std::to_string(count) + " of " + std::to_string(n) +
                " elements; the whole list is returned");
    return true;
}

std::vector<std::size_t> RandomMachine::drawPlaces(std::size_t n, int32_t count) {
    std::vector<std::size_t> places;
    if (count < 1) return places;
    std::vector<bool> taken(n, false);
    // A uniform source leaves this loop almost at once; a broken one (always the same r)
    // must not hang the app, so after many misses the first free place is taken.
    const std::size_t patience = 1000 * n;
    std::size_t misses = 0;
    while (places.size() < static_cast<std::size_t>(count)) {
        std::size_t place = fnGetRanIndex(n);
        // Counts misses in a row: for n = 5 the 5001st takes the lowest free place. One exists,
        // because places is still shorter than count.
        if (taken[place] && ++misses > patience) {
            place = 0;
            while (taken[place]) ++place;
        }
        if (taken[place]) continue;
        taken[place] = true;
        places.push_back(place);
        misses = 0;
    }
    return places;
}
