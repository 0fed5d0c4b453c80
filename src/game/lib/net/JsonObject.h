#pragma once
// Reply records: classes whose public data fields carry the JSON keys of a reply.
//
// A record declares each field once: the member (its C++ type and default come from the
// member's declaration) and its JSON name (in the field table). No record parses by hand;
// JsonObject copies JSON into the declared fields with the wire's conversion rules and
// writes them back out with toString().
//
//   class Skill : public JsonObject {
//   public:
//       int32_t id = 0;
//       double cost = std::numeric_limits<double>::quiet_NaN();
//       std::string name;
//
//       explicit Skill(const JsonValue& value = nullptr) { input(value); }
//       const JsonFields& fields() const override {
//           static const JsonFields table{
//               {"id", &Skill::id},
//               {"cost", &Skill::cost},
//               {"name", &Skill::name},
//           };
//           return table;
//       }
//   };
//
//   class Player : public NetPacket {
//   public:
//       std::shared_ptr<Skill> best = std::make_shared<Skill>();  // nested: merged in place
//       std::vector<std::shared_ptr<Skill>> skills;               // each element a new Skill
//       std::vector<int32_t> cards;                               // scalars, each converted
//
//       explicit Player(const JsonValue& value = nullptr) { input(value); }
//       const JsonFields& fields() const override {
//           static const JsonFields table{NetPacket::fields(),  // the base's fields first
//                                         {
//                                             {"best", &Player::best},
//                                             {"skills", &Player::skills},
//                                             {"cards", &Player::cards},
//                                         }};
//           return table;
//       }
//   };
//
// Rules of a record class:
// - Its constructor takes the value (default none) and calls input() itself, after the
//   member defaults are in place; a derived record passes nothing to its base's
//   constructor, so the value is read once, with the whole field table.
// - Its fields() returns one static table; a derived table starts from the base's table.
//
// Field types and how a JSON value converts into them:
//   int32_t       number cut toward zero and wrapped to 32 bits; a text is read as a decimal
//                 number (not a number: 0); true 1; false, null, objects and arrays 0.
//   int64_t       as int32_t, but clamped to 64 bits instead of wrapped.
//   double        number; a text that is not a number gives NaN; null 0; true 1.
//   std::string   text as is; a number or flag becomes its text form; null gives "".
//   std::optional<std::string>   as std::string, but null gives none.
//   bool          true for a non-empty, non-zero value (null, false, 0, NaN, "" are false).
//   JsonValue     a list kept as JSON: an array is stored unchanged, null stores null.
//   std::vector<T> of a scalar type above: an array, each element converted as T; null
//                 gives the empty list.
//   std::vector<std::shared_ptr<R>>  R a record: an array, each element a new R made from
//                 it (an element's own failure stays inside it); null gives the empty list.
//   std::shared_ptr<R>  R a record, made with the owner: takes the value through its own
//                 input(), so an object merges into it, a text is read as JSON text, and
//                 none, false, 0 or "" leave it unchanged.
//   std::shared_ptr<T>  T anything else (a slot for a display object): null empties it.
// A list field given anything but an array or null, or an object slot given anything but
// null, is a failure: the copy stops there, keeping the fields copied before it. Keys the
// record does not declare are ignored. Keys are visited in document order.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

// JSON values keep their keys in document order.
using JsonValue = nlohmann::ordered_json;

class JsonObject;

namespace jsonrec {

// Reading of one JSON value as a number, text or flag, by the wire's rules.
double toNumber(const JsonValue& v, bool textFailIsNaN);
std::string toText(const JsonValue& v);
bool toFlag(const JsonValue& v);
// Falsy values: none, false, 0, NaN and the empty text.
bool isFalsy(const JsonValue& v);

template <class T>
struct Codec;

template <class T>
struct IsRecordPtr : std::false_type {};
template <class R>
struct IsRecordPtr<std::shared_ptr<R>> : std::is_base_of<JsonObject, R> {};

}  // namespace jsonrec

// One declared field: a JSON name and a member of a record class.
class JsonField {
  public:
    template <class C, class T>
    JsonField(const char* name, T C::*member)
        : name_(name), access_(std::make_shared<Member<C, T>>(member)) {
        static_assert(std::is_base_of_v<JsonObject, C>, "fields belong to records");
    }

    const std::string& name() const { return name_; }
    // False when the value can't go into the field; `why` then names the problem.
    bool read(JsonObject& record, const JsonValue& value, std::string& why) const {
        return access_->read(record, value, why);
    }
    JsonValue write(const JsonObject& record) const { return access_->write(record); }

  private:
    struct Access {
        virtual ~Access() = default;
        virtual bool read(JsonObject& r, const JsonValue& v, std::string& why) const = 0;
        virtual JsonValue write(const JsonObject& r) const = 0;
    };
    template <class C, class T>
    struct Member final : Access {
        explicit Member(T C::*m) : member(m) {}
        bool read(JsonObject& r, const JsonValue& v, std::string& why) const override {
            return jsonrec::Codec<T>::read(static_cast<C&>(r).*member, v, why);
        }
        JsonValue write(const JsonObject& r) const override {
            return jsonrec::Codec<T>::write(static_cast<const C&>(r).*member);
        }
        T C::*member;
    };

    std::string name_;
    std::shared_ptr<const Access> access_;
};

// The field table of a record class, in declaration order.
class JsonFields {
  public:
    JsonFields() = default;
    JsonFields(std::initializer_list<JsonField> fields);
    JsonFields(const JsonFields& base, std::initializer_list<JsonField> fields);

    const std::vector<JsonField>& list() const { return list_; }
    const JsonField* find(const std::string& name) const;

  private:
    void add(const JsonField& f);
    std::vector<JsonField> list_;
    std::unordered_map<std::string, std::size_t> index_;
};

// Base of every reply record. Has no data fields of its own.
class JsonObject {
  public:
    JsonObject() = default;
    virtual ~JsonObject() = default;
    JsonObject(const JsonObject&) = default;
    JsonObject& operator=(const JsonObject&) = default;

    // Nothing for none, false, 0, NaN or ""; byString for a text; byObject otherwise.
    virtual void input(const JsonValue& value);
    // Parses and copies; a failure in either writes "parse error " and stops there.
    virtual void byString(const std::string& text);
    // Copies the object's keys into the declared fields. A value that is not an object
    // copies nothing. Returns false when the copy stopped at a failure.
    virtual bool byObject(const JsonValue& object);
    // The record as JSON text: its fields, nested records as objects, lists as arrays.
    virtual std::string toString() const;
    virtual JsonValue toJson() const;

    virtual const JsonFields& fields() const;

  protected:
    // As byObject, with the reason of a failure.
    bool copyFields(const JsonValue& object, std::string& why);
};

namespace jsonrec {

template <>
struct Codec<std::int32_t> {
    static bool read(std::int32_t& out, const JsonValue& v, std::string& why);
    static JsonValue write(std::int32_t v) { return v; }
};
template <>
struct Codec<std::int64_t> {
    static bool read(std::int64_t& out, const JsonValue& v, std::string& why);
    static JsonValue write(std::int64_t v) { return v; }
};
template <>
struct Codec<double> {
    static bool read(double& out, const JsonValue& v, std::string& why);
    static JsonValue write(double v) { return v; }
};
template <>
struct Codec<bool> {
    static bool read(bool& out, const JsonValue& v, std::string&) {
        out = toFlag(v);
        return true;
    }
    static JsonValue write(bool v) { return v; }
};
template <>
struct Codec<std::string> {
    static bool read(std::string& out, const JsonValue& v, std::string&) {
        out = v.is_null() ? std::string() : toText(v);
        return true;
    }
    static JsonValue write(const std::string& v) { return v; }
};
template <>
struct Codec<std::optional<std::string>> {
    static bool read(std::optional<std::string>& out, const JsonValue& v, std::string&) {
        if (v.is_null()) {
            out.reset();
        } else {
            out = toText(v);
        }
        return true;
    }
    static JsonValue write(const std::optional<std::string>& v) {
        return v ? JsonValue(*v) : JsonValue(nullptr);
    }
};
template <>
struct Codec<JsonValue> {
    static bool read(JsonValue& out, const JsonValue& v, std::string& why);
    static JsonValue write(const JsonValue& v) { return v; }
};

bool listFailure(const JsonValue& v, std::string& why);

template <class T>
struct Codec<std::vector<T>> {
    static bool read(std::vector<T>& out, const JsonValue& v, std::string& why) {
        if (v.is_null()) {
            out.clear();
            return true;
        }
        if (!v.is_array()) return listFailure(v, why);
        std::vector<T> items;
        items.reserve(v.size());
        for (const auto& e : v) {
            if constexpr (IsRecordPtr<T>::value) {
                using R = typename T::element_type;
                items.push_back(std::make_shared<R>(e));
            } else {
                T item{};
                if (!Codec<T>::read(item, e, why)) return false;
                items.push_back(std::move(item));
            }
        }
        out = std::move(items);
        return true;
    }
    static JsonValue write(const std::vector<T>& list) {
        JsonValue a = JsonValue::array();
        for (const auto& e : list) a.push_back(Codec<T>::write(e));
        return a;
    }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
    static bool read(std::shared_ptr<T>& out, const JsonValue& v, std::string& why) {
        if constexpr (std::is_base_of_v<JsonObject, T>) {
            if (!out) out = std::make_shared<T>();
            // An object merges here and a failure inside stops the owner's copy too; a
            // text is the nested record's own parse.
            if (v.is_object()) {
                if (!out->byObject(v)) {
                    why = "in a nested record";
                    return false;
                }
                return true;
            }
            out->input(v);
            return true;
        } else {
            if (v.is_null()) {
                out.reset();
                return true;
            }
            why = "an object slot takes only null";
            return false;
        }
    }
    static JsonValue write(const std::shared_ptr<T>& v) {
        if constexpr (std::is_base_of_v<JsonObject, T>) {
            return v ? v->toJson() : JsonValue(nullptr);
        } else {
            return nullptr;
        }
    }
};

}  // namespace jsonrec
