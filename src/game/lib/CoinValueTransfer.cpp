/*
 * Turns amounts into text in two ways: dividing by a step chosen from the magnitude and adding its
 * unit, or keeping the number whole and putting commas into its digits.
 */
#include "lib/CoinValueTransfer.h"

#include <cmath>

#include "platform/core/NumberText.h"

namespace {
// Unit steps go by the amount's size, so a negative amount gets the unit of its magnitude.
std::string withUnit(double value, double step, const char* unit) {
    return plat::numberToString(value / step) + unit;
}
}  // namespace

std::string CoinValueTransfer::fnCoinValueTransferUnit(double value) {
    const double a = std::fabs(value);
    if (!(a >= 1000)) return plat::numberToString(value);  // NaN too
    // The limits apply to the unrounded amount, so 999999 stays in this step as 999.999K.
    if (a < 1000000) return withUnit(value, 1000, "K");
    if (a < 1000000000) return withUnit(value, 1000000, "M");
    return withUnit(value, 1000000000, "B");
}

std::string CoinValueTransfer::fnCoinValueTransferUnitTW(double value) {
    const double a = std::fabs(value);
    // Written as a negation so that NaN, which fails every comparison, takes this way out too.
    if (!(a >= 10000)) return plat::numberToString(value);
    if (a < 100000000) return withUnit(value, 10000, "萬");
    return withUnit(value, 100000000, "億");
}

std::string CoinValueTransfer::fnCoinValueTransferTS(double value) {
    return fnGroupThousands(plat::numberToString(value));
}

std::string CoinValueTransfer::fnGroupThousands(const std::string& text) {
    std::size_t begin = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    // Only the first run of digits is grouped. Whatever ends it, such as a decimal point, is
    // appended unchanged with the rest.
    std::size_t end = begin;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    std::string out = text.substr(0, begin);
    const std::size_t digits = end - begin;
    for (std::size_t i = 0; i < digits; ++i) {
        // A comma goes in where the digits left are a multiple of three: for 1234567 at i = 1 (six
        // left) and i = 4 (three left). The test i > 0 keeps 123456 from starting with one.
        if (i > 0 && (digits - i) % 3 == 0) out += ',';
        out += text[begin + i];
    }
    return out + text.substr(end);
}
