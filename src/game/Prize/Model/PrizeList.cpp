#include "Prize/Model/PrizeList.h"

#include "util/DateUtil.h"

PrizeList::PrizeList(const JsonValue& value) {
    input(value);
}

const JsonFields& PrizeList::fields() const {
    static const JsonFields table{
        {"prizes", &PrizeList::prizes},
    };
    return table;
}

bool PrizeList::byObject(const JsonValue& object) {
    const bool ok = JsonObject::byObject(object);
    // A reply without the list keeps the last one, whose dates are already local.
    if (!object.is_object() || !object.contains("prizes")) return ok;
    for (auto& prize : prizes) {
        if (prize) prize->create_date = DateUtil::utcString2LocalString(prize->create_date);
    }
    return ok;
}
