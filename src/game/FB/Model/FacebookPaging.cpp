/*
 * Reads the neighbouring page addresses from JSON, each one optional in the class.
 */
#include "FB/Model/FacebookPaging.h"

FacebookPaging::FacebookPaging(const JsonValue& value) {
    input(value);
}

const JsonFields& FacebookPaging::fields() const {
    static const JsonFields table{
        {"next", &FacebookPaging::next},
        {"previous", &FacebookPaging::previous},
    };
    return table;
}
