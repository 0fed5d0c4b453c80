/*
 * Declares the shared result field and offers strict checks on a raw reply, for callers that can't
 * accept the records' lenient conversions.
 */
#include "lib/net/NetPacket.h"

#include <cmath>

#include "platform/core/JsonDepth.h"

const JsonFields& NetPacket::fields() const {
    static const JsonFields table{
        {"result", &NetPacket::result},
    };
    return table;
}

JsonValue NetPacket::fnReplyObject(const std::string& text) {
    JsonValue v = plat::parseWithinDepth<JsonValue>(text);
    // An array or a bare scalar also becomes null.
    return v.is_object() ? v : JsonValue();
}

bool NetPacket::fnWholeIn(const JsonValue& reply, const char* key, double low, double high) {
    if (!reply.is_object()) return false;
    const auto it = reply.find(key);
    if (it == reply.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    // The trunc test refuses 2.5 but accepts 2.0; both bounds are inclusive.
    return std::isfinite(v) && std::trunc(v) == v && v >= low && v <= high;
}
