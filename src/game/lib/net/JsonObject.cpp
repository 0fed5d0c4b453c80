/*
 * Moves JSON into and out of record objects through their field tables. Input goes by kind: a text
 * is depth-checked and parsed, then joins other values in byObject and copyFields, which looks up
 * each key and lets the field's codec convert the value. The codecs lean on toNumber, toText and
 * toFlag for the conversion rules. Output walks the same table, so reading and writing agree on
 * names. A failed copy leaves its reason in a per-thread string that byString reports.
 */
#include "lib/net/JsonObject.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/JsonDepth.h"
#include "platform/core/Numbers.h"
#include "platform/core/Trace.h"

namespace jsonrec {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A text read as a decimal number: surrounding white space is skipped and the empty text
// is 0; "Infinity" with an optional sign is allowed; anything else gives NaN.
double parseDecimal(const std::string& s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    if (b == e) return 0;
    bool negative = false;
    if (s[b] == '+' || s[b] == '-') {
        negative = s[b] == '-';
        ++b;
    }
    // The sign is taken off first because from_chars refuses a leading "+"; it is applied again on
    // return.
    std::string_view body(s.data() + b, e - b);
    if (body == "Infinity") {
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    // digits [. digits] | . digits, then an optional exponent
    std::size_t i = 0;
    std::size_t intDigits = 0;
    std::size_t fracDigits = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++intDigits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++fracDigits;
    }
    // At least one digit is required on either side of the point: "5." and ".5" pass, "." and "e5"
    // do not.
    if (intDigits + fracDigits == 0) return kNaN;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return kNaN;
    }
    // The grammar is checked by hand because from_chars alone would accept "inf" and "nan" and
    // would stop quietly before trailing text such as the "px" of "12px".
    if (i != body.size()) return kNaN;
    double value = 0;
    auto r = std::from_chars(body.data(), body.data() + body.size(), value);
    // from_chars leaves value untouched when out of range, so strtod reads the text again to tell
    // too large from too small; it needs the terminated copy.
    if (r.ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small gives zero, as a reader of numbers would.
        std::string copy(body);
        value = std::strtod(copy.c_str(), nullptr);
    } else if (r.ec != std::errc()) {
        return kNaN;
    }
    return negative ? -value : value;
}

// The text form of a real: integers without a fraction, others shortest round-trip.
std::string realText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    // Catches negative zero too, which the format below would print as "-0".
    if (v == 0) return "0";
    // Whole numbers under 1e21 are written out in full, at most 21 digits and a sign, which fits
    // the buffer. From 1e21 on, to_chars gives the exponent form "1e+21".
    if (v == std::trunc(v) && std::fabs(v) < 1e21) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

double toNumber(const JsonValue& v, bool textFailIsNaN) {
    switch (v.type()) {
        case JsonValue::value_t::null:
            return 0;
        case JsonValue::value_t::boolean:
            return v.get<bool>() ? 1 : 0;
        case JsonValue::value_t::number_integer:
        case JsonValue::value_t::number_unsigned:
        case JsonValue::value_t::number_float:
            return v.get<double>();
        case JsonValue::value_t::string: {
            double d = parseDecimal(v.get_ref<const std::string&>());
            // A caller that passes false gets 0 for unreadable text instead of NaN. Objects and
            // arrays give NaN either way.
            if (std::isnan(d) && !textFailIsNaN) return 0;
            return d;
        }
        default:
            return kNaN;
    }
}

std::string toText(const JsonValue& v) {
    switch (v.type()) {
        case JsonValue::value_t::null:
            return "null";
        case JsonValue::value_t::string:
            return v.get<std::string>();
        case JsonValue::value_t::boolean:
            return v.get<bool>() ? "true" : "false";
        case JsonValue::value_t::number_integer:
            return std::to_string(v.get<std::int64_t>());
        case JsonValue::value_t::number_unsigned:
            return std::to_string(v.get<std::uint64_t>());
        case JsonValue::value_t::number_float:
            return realText(v.get<double>());
        default:
            // Objects and arrays become compact JSON. The replace handler matters because the
            // default one throws on invalid UTF-8.
            return v.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
    }
}

bool toFlag(const JsonValue& v) {
    switch (v.type()) {
        case JsonValue::value_t::null:
        case JsonValue::value_t::discarded:
            return false;
        case JsonValue::value_t::boolean:
            return v.get<bool>();
        case JsonValue::value_t::number_integer:
        case JsonValue::value_t::number_unsigned:
        case JsonValue::value_t::number_float: {
            double d = v.get<double>();
            return d != 0 && !std::isnan(d);
        }
        case JsonValue::value_t::string:
            // Content is not looked at: the texts "0" and "false" both count as true.
            return !v.get_ref<const std::string&>().empty();
        default:
            return true;  // objects, arrays
    }
}

bool isFalsy(const JsonValue& v) {
    return !toFlag(v);
}

bool Codec<std::int32_t>::read(std::int32_t& out, const JsonValue& v, std::string&) {
    // Exact integers wrap without a trip through a real.
    if (v.is_number_integer()) {
        // Keeps the low 32 bits: 4294967297 becomes 1, and 2147483648 becomes -2147483648.
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v.get<std::uint64_t>()));
    } else {
        out = plat::wrapInt32(toNumber(v, true));
    }
    return true;
}

bool Codec<std::int64_t>::read(std::int64_t& out, const JsonValue& v, std::string&) {
    // Must come before the is_number_integer test, which is also true for unsigned values.
    // Anything above the signed maximum is clamped here and so can't turn negative.
    if (v.is_number_unsigned()) {
        std::uint64_t u = v.get<std::uint64_t>();
        out = u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                  ? std::numeric_limits<std::int64_t>::max()
                  : static_cast<std::int64_t>(u);
    } else if (v.is_number_integer()) {
        out = v.get<std::int64_t>();
    } else {
        out = plat::toInt64(toNumber(v, true));
    }
    return true;
}

bool Codec<double>::read(double& out, const JsonValue& v, std::string&) {
    out = toNumber(v, true);
    return true;
}

bool Codec<JsonValue>::read(JsonValue& out, const JsonValue& v, std::string& why) {
    if (v.is_null()) {
        out = nullptr;
        return true;
    }
    // A single object or scalar is refused, not wrapped into a list, and out keeps its old value.
    if (!v.is_array()) return listFailure(v, why);
    out = v;
    return true;
}

// Always returns false, so a codec can set the reason and fail in one return statement.
bool listFailure(const JsonValue& v, std::string& why) {
    why = std::string("a list was given ") + v.type_name();
    return false;
}

}  // namespace jsonrec

// ---- field tables

JsonFields::JsonFields(std::initializer_list<JsonField> fields) {
    for (const auto& f : fields) add(f);
}

JsonFields::JsonFields(const JsonFields& base, std::initializer_list<JsonField> fields) {
    for (const auto& f : base.list_) add(f);
    for (const auto& f : fields) add(f);
}

// index_ holds each name's position in list_, so the two must change together. A redeclared name
// keeps its first position: base {result, id} with derived {id, name} lists result, the derived
// id, then name.
void JsonFields::add(const JsonField& f) {
    auto it = index_.find(f.name());
    if (it != index_.end()) {
        list_[it->second] = f;  // a derived record redeclares a base field
        return;
    }
    index_.emplace(f.name(), list_.size());
    list_.push_back(f);
}

// The pointer refers into list_, so it holds only while the table lives and is not added to.
const JsonField* JsonFields::find(const std::string& name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &list_[it->second];
}

// ---- records

namespace {

// The reason of the last failed copy on this thread, for the diagnostic of byString.
thread_local std::string lastFailure;

}  // namespace

const JsonFields& JsonObject::fields() const {
    static const JsonFields none;
    return none;
}

// During construction virtual calls reach only the class being built, so a call from a base
// constructor would see the base's table and miss the derived fields. A falsy value returns early
// and leaves the member defaults standing.
void JsonObject::input(const JsonValue& value) {
    if (jsonrec::isFalsy(value)) return;
    if (value.is_string()) {
        byString(value.get_ref<const std::string&>());
    } else {
        byObject(value);
    }
}

void JsonObject::byString(const std::string& text) {
    // The diagnostic names the problem but never carries the text: replies hold tokens.
    if (!plat::withinJsonDepth(text)) {
        plat::trace("parse error nested too deeply");
        return;
    }
    // The false turns exceptions off; bad text comes back as a discarded value, tested next.
    JsonValue parsed = JsonValue::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        plat::trace("parse error not JSON");
        return;
    }
    // Cleared so that the trace can't repeat the reason of an earlier record's failure.
    lastFailure.clear();
    if (!byObject(parsed)) plat::trace("parse error " + lastFailure);
}

bool JsonObject::byObject(const JsonValue& object) {
    std::string why;
    return copyFields(object, why);
}

bool JsonObject::copyFields(const JsonValue& object, std::string& why) {
    // Not a failure: a reply text such as "[1]" leaves the record as it was, without a trace.
    if (!object.is_object()) return true;
    const JsonFields& table = fields();
    for (const auto& [key, value] : object.items()) {
        const JsonField* f = table.find(key);
        if (!f) continue;
        // Fields are written straight into the record, so a failure leaves the earlier keys copied
        // and the later ones untouched.
        if (!f->read(*this, value, why)) {
            // When a nested record fails, its own reason is replaced here by the owner's, so the
            // trace names the outer field.
            why = "field \"" + key + "\": " + why;
            lastFailure = why;
            return false;
        }
    }
    return true;
}

JsonValue JsonObject::toJson() const {
    JsonValue out = JsonValue::object();
    // Follows table order, not the order of the JSON that was read; undeclared keys were never
    // stored and do not reappear.
    for (const auto& f : fields().list()) out[f.name()] = f.write(*this);
    return out;
}

std::string JsonObject::toString() const {
    // A NaN field is dumped as null, which a later read turns into 0.
    return toJson().dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}
