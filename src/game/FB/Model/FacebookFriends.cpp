/*
 * Reads one page of friends from JSON: the entries, their summary and the links to neighbouring
 * pages.
 */
#include "FB/Model/FacebookFriends.h"

FacebookFriends::FacebookFriends(const JsonValue& value) {
    input(value);
}

const JsonFields& FacebookFriends::fields() const {
    static const JsonFields table{
        {"data", &FacebookFriends::data},
        {"summary", &FacebookFriends::summary},
        {"paging", &FacebookFriends::paging},
    };
    return table;
}
