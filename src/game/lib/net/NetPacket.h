#pragma once
#include <cstdint>
#include <string>

#include "lib/net/JsonObject.h"

// A record with the integer `result` every reply carries; made from a reply text, it is
// how callers read the code before they choose the record to build.
class NetPacket : public JsonObject {
  public:
    std::int32_t result = 0;

    explicit NetPacket(const JsonValue& value = nullptr) { input(value); }

    const JsonFields& fields() const override;

    // A reply text as JSON: the object, or null when it is none (or nests deeper than the
    // records read).
    static JsonValue fnReplyObject(const std::string& text);
    // The reply's key holds a whole number from low to high. The records read a missing
    // key, null or a text as a number; a step that must not guess asks this first.
    static bool fnWholeIn(const JsonValue& reply, const char* key, double low, double high);
};
