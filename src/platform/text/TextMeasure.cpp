/*
 * Holds the installed text measure, the counter that marks older layouts as stale, and the
 * fallback that derives widths from code point ranges. current() picks the installed measure or
 * the fallback; install() and fontsChanged() both advance the counter that generation() returns.
 */
#include "platform/text/TextMeasure.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/text/Utf8.h"

namespace plat {

namespace {

struct Range {
    char32_t lo, hi;
};

// Wide (W), full-width (F) and the ambiguous ranges the CJK font draws full-width, sorted.
constexpr std::array kWideRanges{
    Range{0x1100, 0x115F},   Range{0x2190, 0x21FF},   Range{0x231A, 0x231B}, Range{0x2329, 0x232A},
    Range{0x23E9, 0x23EC},   Range{0x23F0, 0x23F0},   Range{0x23F3, 0x23F3}, Range{0x2460, 0x24FF},
    Range{0x2600, 0x27BF},   Range{0x2B1B, 0x2B1C},   Range{0x2B50, 0x2B50}, Range{0x2B55, 0x2B55},
    Range{0x2E80, 0x303E},   Range{0x3041, 0x33FF},   Range{0x3400, 0x4DBF}, Range{0x4E00, 0x9FFF},
    Range{0xA000, 0xA4CF},   Range{0xA960, 0xA97F},   Range{0xAC00, 0xD7A3}, Range{0xF900, 0xFAFF},
    Range{0xFE10, 0xFE19},   Range{0xFE30, 0xFE6F},   Range{0xFF00, 0xFF60}, Range{0xFFE0, 0xFFE6},
    Range{0x1F000, 0x1FAFF}, Range{0x20000, 0x3FFFD},
};

// Combining marks and zero-width characters.
constexpr std::array kZeroRanges{
    Range{0x0300, 0x036F}, Range{0x200B, 0x200F}, Range{0x2060, 0x2064},
    Range{0xFE00, 0xFE0F}, Range{0xFEFF, 0xFEFF},
};

template <std::size_t N>
bool inRanges(const std::array<Range, N>& ranges, char32_t cp) {
    // Finds the first range that starts after cp; only the one before it can hold cp, which
    // requires sorted ranges without overlap. For 0x232B that is 0x2329 to 0x232A, whose end is
    // too low, so the answer is false.
    auto it = std::upper_bound(ranges.begin(), ranges.end(), cp,
                               [](char32_t v, const Range& r) { return v < r.lo; });
    return it != ranges.begin() && cp <= std::prev(it)->hi;
}

std::shared_ptr<const TextMeasure>& installed() {
    static std::shared_ptr<const TextMeasure> m;
    return m;
}
std::uint64_t installs = 0;

}  // namespace

const TextMeasure& TextMeasure::current() {
    // The reference to an installed measure is good only while that measure stays alive, so fetch
    // it again after an install().
    static const EastAsianWidthMeasure eastAsian;
    const auto& m = installed();
    return m ? *m : eastAsian;
}

void TextMeasure::install(std::shared_ptr<const TextMeasure> measure) {
    installed() = std::move(measure);
    ++installs;
}

void TextMeasure::fontsChanged() {
    ++installs;
}

std::uint64_t TextMeasure::generation() {
    return installs;
}

double EastAsianWidthMeasure::ems(char32_t cp) {
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return 0;
    // Neither table has a range below 0x300, so Latin text skips both searches.
    if (cp < 0x300) return kNarrow;
    if (inRanges(kZeroRanges, cp)) return 0;
    return inRanges(kWideRanges, cp) ? kWide : kNarrow;
}

double EastAsianWidthMeasure::width(std::string_view utf8, const TextFormat& format, bool) const {
    double ems = 0;
    // "A" followed by U+4E2D at size 20 gives (0.6 + 1.0) * 20 = 32.
    for (const auto& cp : decodeUtf8(utf8)) ems += EastAsianWidthMeasure::ems(cp.value);
    return ems * format.size;
}

}  // namespace plat
