/*
 * Binds the one JSON name of the sync reply to its member.
 */
#include "Refill/Model/RefillSync.h"

RefillSync::RefillSync(const JsonValue& value) {
    input(value);
}

const JsonFields& RefillSync::fields() const {
    static const JsonFields table{{"second_pass", &RefillSync::second_pass}};
    return table;
}
