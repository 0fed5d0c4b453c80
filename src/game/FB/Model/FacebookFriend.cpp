/*
 * Builds a friend entry from JSON through one field table and gives the rate of its record.
 */
#include "FB/Model/FacebookFriend.h"

#include <limits>

#include "platform/display/DisplayObject.h"

FacebookFriend::FacebookFriend(const JsonValue& value) {
    input(value);
}

double FacebookFriend::rate() const {
    // NaN marks a missing record; it compares false with every number, so a sort must handle it
    // apart.
    return record ? record->rate : std::numeric_limits<double>::quiet_NaN();
}

const JsonFields& FacebookFriend::fields() const {
    static const JsonFields table{
        {"id", &FacebookFriend::id},           {"name", &FacebookFriend::name},
        {"level", &FacebookFriend::level},     {"image", &FacebookFriend::image},
        {"coin", &FacebookFriend::coin},       {"record", &FacebookFriend::record},
        {"picture", &FacebookFriend::picture},
    };
    return table;
}
