/*
 * Binds the keys of one list entry to members; "friend" goes to friend_ because the bare word is a
 * C++ keyword.
 */
#include "Prize/Model/PrizeInfo.h"

PrizeInfo::PrizeInfo(const JsonValue& value) {
    input(value);
}

const JsonFields& PrizeInfo::fields() const {
    static const JsonFields table{
        {"id", &PrizeInfo::id},           {"uuid", &PrizeInfo::uuid},
        {"item_id", &PrizeInfo::item_id}, {"amount", &PrizeInfo::amount},
        {"friend", &PrizeInfo::friend_},  {"create_date", &PrizeInfo::create_date},
    };
    return table;
}
