#pragma once
#include <string>

// Dates of the server (UTC, "2014-07-20T15:04:05.000Z") as the device's local time.
class DateUtil {
  public:
    DateUtil() = delete;

    // "yyyy-MM-dd HH:mm:ss" in local time, 24-hour clock; the digits do not depend on the
    // locale. A text that is not such a date comes back unchanged, with a trace line.
    static std::string utcString2LocalString(const std::string& utc,
                                             const std::string& locale = "");
};
