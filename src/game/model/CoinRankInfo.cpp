/*
 * Maps one ranking entry between JSON keys and members; the table stands alone, with no NetPacket
 * fields in it.
 */
#include "model/CoinRankInfo.h"

#include "platform/display/DisplayObject.h"

CoinRankInfo::CoinRankInfo(const JsonValue& value) {
    input(value);
}

const JsonFields& CoinRankInfo::fields() const {
    static const JsonFields table{
        {"uuid", &CoinRankInfo::uuid},   {"coin", &CoinRankInfo::coin},
        {"name", &CoinRankInfo::name},   {"fb_id", &CoinRankInfo::fb_id},
        {"image", &CoinRankInfo::image}, {"rank", &CoinRankInfo::rank},
    };
    return table;
}
