/*
 * Turns a UTC date text into local time: the text is cut at the T, both halves are split into
 * numbers and range-checked, and the moment passes through epoch seconds to the local calendar.
 * The failed steps share one exit, which traces the text and returns it unchanged.
 */
#include "util/DateUtil.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/core/Trace.h"

namespace {

// Splits at sep into exactly n unsigned decimal numbers.
bool numbers(const std::string& text, char sep, std::size_t n, std::vector<int>& out) {
    out.clear();
    std::string::size_type start = 0;
    while (true) {
        auto end = text.find(sep, start);
        if (end == std::string::npos) end = text.size();
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        int v = 0;
        auto [p, ec] = std::from_chars(first, last, v);
        // from_chars accepts a minus sign, so that has its own test; p != last refuses a tail such
        // as "5x", and first == last an empty field, as in "2014--20" or after a trailing
        // separator.
        if (first == last || ec != std::errc() || p != last || *first == '-') return false;
        out.push_back(v);
        if (end == text.size()) break;
        start = end + 1;
    }
    return out.size() == n;
}

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

}  // namespace

std::string DateUtil::utcString2LocalString(const std::string& utc, const std::string&) {
    auto malformed = [&]() {
        plat::trace("DateUtil: not a date text: \"" + utc + "\"");
        return utc;
    };
    auto t = utc.find('T');
    if (t == std::string::npos) return malformed();
    std::string time = utc.substr(t + 1);
    // A fraction of a second and anything after it are dropped, so is a bare "Z".
    auto dot = time.find('.');
    if (dot != std::string::npos) {
        time.resize(dot);
    } else if (!time.empty() && time.back() == 'Z') {
        time.pop_back();
    }
    std::vector<int> d, h;
    if (!numbers(utc.substr(0, t), '-', 3, d) || !numbers(time, ':', 3, h)) return malformed();
    // The month must pass before daysIn() runs, as that indexes its table with month - 1.
    // 2016-02-29 passes, 2014-02-29 does not.
    if (d[0] < 1 || d[0] > 9999 || d[1] < 1 || d[1] > 12 || d[2] < 1 || d[2] > daysIn(d[0], d[1]) ||
        h[0] > 23 || h[1] > 59 || h[2] > 59) {
        return malformed();
    }
    std::tm moment{};
    // tm counts years from 1900 and months from 0, so 2014-07 is stored as 114 and 6.
    moment.tm_year = d[0] - 1900;
    moment.tm_mon = d[1] - 1;
    moment.tm_mday = d[2];
    moment.tm_hour = h[0];
    moment.tm_min = h[1];
    moment.tm_sec = h[2];
    // timegm reads the fields as UTC; mktime would take them for local time and lose the shift.
    std::time_t seconds = ::timegm(&moment);
    std::tm local{};
    if (!::localtime_r(&seconds, &local)) return malformed();
    char out[80];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return out;
}
