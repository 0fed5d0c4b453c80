/*
 * Checks how JSON values are copied into the declared fields of a record and how the record is
 * written back as text. Inner and Sample tie key names to members through a table; the copy looks
 * up each incoming key there, converts the value to the member's type and leaves members without a
 * key as they were. Conversions are loose: a number may arrive as text, a flag as a number, a
 * nested record as JSON text. Bad input does not throw to the caller but leaves a trace line,
 * which TraceCapture collects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "lib/net/JsonObject.h"
#include "lib/net/NetPacket.h"
#include "platform/core/Trace.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The nested record of the tests. Its defaults, 7 and inner, differ from zero and empty text, so a
// key that was absent can be told from one that converted to nothing.
class Inner : public JsonObject {
  public:
    std::int32_t id = 7;
    std::string name = "inner";

    // Reading has to start in this constructor and not in the one of JsonObject: while a base
    // constructor runs, a virtual call does not reach this class's fields(), and id and name do
    // not have their defaults yet.
    explicit Inner(const JsonValue& value = nullptr) { input(value); }
    const JsonFields& fields() const override {
        // Built on the first call and shared by all instances, which works because it holds
        // pointers to members and no values.
        static const JsonFields table{{"id", &Inner::id}, {"name", &Inner::name}};
        return table;
    }
};

// Has no JSON form, so a slot of this type can be cleared from JSON but not filled.
struct Picture {};

// Gathers the field types that the conversion tests feed. Defaults such as 5, t, m and NaN are
// unlike the results of null or empty input, so a test can see whether a field was touched.
class Sample : public NetPacket {
  public:
    std::int32_t i = 5;
    std::int64_t big = 0;
    double real = kNaN;
    std::string text = "t";
    std::optional<std::string> maybe = "m";
    bool flag = false;
    JsonValue raw = JsonValue::array();
    std::vector<std::int32_t> ints;
    std::vector<std::string> names;
    std::vector<std::shared_ptr<Inner>> items;
    std::shared_ptr<Inner> inner = std::make_shared<Inner>();
    std::shared_ptr<Picture> picture = std::make_shared<Picture>();

    explicit Sample(const JsonValue& value = nullptr) { input(value); }
    const JsonFields& fields() const override {
        // The base fields come first and the order here is the order of writing: toString puts
        // result before i.
        static const JsonFields table{NetPacket::fields(),
                                      {
                                          {"i", &Sample::i},
                                          {"big", &Sample::big},
                                          {"real", &Sample::real},
                                          {"text", &Sample::text},
                                          {"maybe", &Sample::maybe},
                                          {"flag", &Sample::flag},
                                          {"raw", &Sample::raw},
                                          {"ints", &Sample::ints},
                                          {"names", &Sample::names},
                                          {"items", &Sample::items},
                                          {"inner", &Sample::inner},
                                          {"picture", &Sample::picture},
                                      }};
        return table;
    }
};

// Collects trace lines for as long as it lives. The destructor has to clear the sink, because the
// lambda holds this and would write into a dead object. Clearing does not bring back an earlier
// sink, so once an inner capture has ended an outer one hears nothing more; read the outer one
// first.
class TraceCapture {
  public:
    TraceCapture() {
        plat::setTraceSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~TraceCapture() { plat::setTraceSink(nullptr); }
    bool saidParseError() const {
        for (const auto& l : lines)
            if (l.rfind("parse error ", 0) == 0) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// The outer braces hold a single key and value pair, which makes an object and not an array.
JsonValue field(const char* key, const JsonValue& v) {
    return JsonValue{{key, v}};
}

TEST(NetPacket, ResultFromTheReplyText) {
    struct Case {
        const char* reply;
        std::int32_t result;
        bool parseError;
    };
    // Fractions are cut toward zero, so 1.9 gives 1 and -1.9 gives -1. Text that does not parse
    // leaves result at its default 0 and is traced; valid JSON that is not an object leaves it at
    // 0 without a trace.
    const Case cases[] = {
        {R"({"result":1})", 1, false},
        {R"({"result":"1"})", 1, false},
        {R"({"result":1.9})", 1, false},
        {R"({"result":-1.9})", -1, false},
        {R"({})", 0, false},
        {R"({"result":null})", 0, false},
        {"not JSON", 0, true},
        {R"({"result":1)", 0, true},
        {"[1,2]", 0, false},  // not an object: nothing to copy
        {"", 0, false},       // the empty text is no value
    };
    for (const auto& c : cases) {
        // A new capture for each reply, so that an error from an earlier row cannot count for this
        // one.
        TraceCapture trace;
        NetPacket p(std::string(c.reply));
        EXPECT_EQ(p.result, c.result) << c.reply;
        EXPECT_EQ(trace.saidParseError(), c.parseError) << c.reply;
    }
}

TEST(NetPacket, FreshPacketWritesOnlyResult) {
    EXPECT_EQ(NetPacket().toString(), R"({"result":0})");
}

TEST(JsonObject, IntegerConversion) {
    struct Case {
        JsonValue value;
        std::int32_t expected;
    };
    // A number is cut toward zero and then wrapped into 32 signed bits: 4294967297 is 2^32 + 1 and
    // gives 1. Text must be a decimal number as a whole, though blanks around it are allowed, or
    // it gives 0. Rows that expect 0 still prove a write, since the field starts at 5. The lowest
    // value is spelled -2147483647 - 1 because 2147483648 does not fit an int literal.
    const std::vector<Case> cases = {
        {3, 3},
        {-3.99, -3},
        {2147483647, 2147483647},
        {2147483648.0, -2147483647 - 1},  // wraps
        {4294967297LL, 1},
        {-4294967297LL, -1},
        {1e300, 0},  // a multiple of 2^32
        {"42", 42},
        {" -17.8 ", -17},
        {"1e3", 1000},
        {"0x10", 0},  // decimal only
        {"12abc", 0},
        {"", 0},
        {true, 1},
        {false, 0},
        {nullptr, 0},
        {JsonValue::object(), 0},
        {JsonValue::array({5}), 0},
    };
    for (const auto& c : cases) {
        Sample s;
        s.byObject(field("i", c.value));
        EXPECT_EQ(s.i, c.expected) << c.value.dump();
    }
}

TEST(JsonObject, RealConversion) {
    struct Case {
        JsonValue value;
        double expected;  // NaN: expect NaN
    };
    // Unlike the integer field, which falls back to 0, a real field shows that a value was no
    // number: the text abc and an object give NaN. Empty text and null still give 0.
    const std::vector<Case> cases = {
        {1.5, 1.5},    {-2, -2},   {"2.25", 2.25},
        {"abc", kNaN}, {"", 0},    {nullptr, 0},
        {true, 1},     {false, 0}, {JsonValue::object(), kNaN},
    };
    for (const auto& c : cases) {
        Sample s;
        // No row expects 99, so a copy that never happened fails the row.
        s.real = 99;
        s.byObject(field("real", c.value));
        // NaN is not equal to itself, so EXPECT_EQ could never pass for these rows.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(s.real)) << c.value.dump();
        } else {
            EXPECT_EQ(s.real, c.expected) << c.value.dump();
        }
    }
    EXPECT_TRUE(std::isnan(Sample().real));  // the declared default
}

TEST(JsonObject, TextConversion) {
    struct Case {
        JsonValue value;
        std::optional<std::string> expected;  // for the nullable field
    };
    // Null is where the two fields part: maybe becomes no value, while text, which cannot be
    // without one, becomes empty. A whole real loses its fraction, 3.0 giving 3, and an array
    // becomes compact JSON text.
    const std::vector<Case> cases = {
        {"abc", "abc"},          {12, "12"},
        {-1.5, "-1.5"},          {3.0, "3"},
        {true, "true"},          {false, "false"},
        {nullptr, std::nullopt}, {JsonValue::array({1, 2}), "[1,2]"},
    };
    for (const auto& c : cases) {
        Sample s;
        s.byObject(JsonValue{{"text", c.value}, {"maybe", c.value}});
        EXPECT_EQ(s.maybe, c.expected) << c.value.dump();
        EXPECT_EQ(s.text, c.expected.value_or("")) << c.value.dump();
    }
}

TEST(JsonObject, FlagConversion) {
    struct Case {
        JsonValue value;
        bool expected;
    };
    // Text is true when it has a character in it, so the text 0 is true while the number 0 is
    // false. An object is true even when empty.
    const std::vector<Case> cases = {
        {true, true},
        {false, false},
        {1, true},
        {0, false},
        {0.0, false},
        {-2, true},
        {"x", true},
        {"0", true},
        {"", false},
        {nullptr, false},
        {JsonValue::object(), true},
    };
    for (const auto& c : cases) {
        Sample s;
        // Starts from the opposite value, so that a skipped copy cannot pass by chance.
        s.flag = !c.expected;
        s.byObject(field("flag", c.value));
        EXPECT_EQ(s.flag, c.expected) << c.value.dump();
    }
}

TEST(JsonObject, ListConversion) {
    // List elements go through the same conversions as single fields: the text 5 gives 5, 6.9
    // gives 6, true gives 1 and null gives 0.
    Sample s(std::string(R"({"raw":[1,"a",{"b":2}],"ints":["5",6.9,true,null],"names":[1,"x"]})"));
    EXPECT_EQ(s.raw, JsonValue::parse(R"([1,"a",{"b":2}])"));
    EXPECT_EQ(s.ints, (std::vector<std::int32_t>{5, 6, 1, 0}));
    EXPECT_EQ(s.names, (std::vector<std::string>{"1", "x"}));

    // Null empties a typed list, but the raw field takes the null itself and is no longer an
    // array.
    s.byObject(JsonValue::parse(R"({"raw":null,"ints":null})"));
    EXPECT_TRUE(s.raw.is_null());
    EXPECT_TRUE(s.ints.empty());
}

TEST(JsonObject, ListOfRecordsMakesOneRecordPerElement) {
    // The second element is JSON text and is parsed into a record like the others. The third has
    // no declared key and keeps id 7; the fourth has one whose text is no number, so its id
    // becomes 0.
    Sample s(
        std::string(R"({"items":[{"id":1},"{\"id\":2,\"name\":\"two\"}",{"zzz":3},{"id":"x"}]})"));
    ASSERT_EQ(s.items.size(), 4u);
    EXPECT_EQ(s.items[0]->id, 1);
    EXPECT_EQ(s.items[0]->name, "inner");  // default kept
    EXPECT_EQ(s.items[1]->id, 2);
    EXPECT_EQ(s.items[1]->name, "two");
    EXPECT_EQ(s.items[2]->id, 7);
    EXPECT_EQ(s.items[3]->id, 0);
}

TEST(JsonObject, ListFieldGivenAnObjectStopsTheCopy) {
    TraceCapture trace;
    Sample s;
    // Keys are visited in document order: "i" before the bad list, "text" after it.
    s.byString(R"({"i":1,"ints":{"a":1},"text":"after"})");
    // The copy is not rolled back: i keeps the value it got before the error, and text is never
    // reached.
    EXPECT_TRUE(trace.saidParseError());
    EXPECT_EQ(s.i, 1);
    EXPECT_TRUE(s.ints.empty());
    EXPECT_EQ(s.text, "t");

    // The raw field takes any elements but is still a list: an object or a number in its place is
    // refused, although null is accepted.
    for (const char* bad : {R"({"raw":{}})", R"({"raw":5})", R"({"items":"x"})"}) {
        TraceCapture again;
        Sample t(std::string{bad});
        EXPECT_TRUE(again.saidParseError()) << bad;
    }
}

TEST(JsonObject, ObjectSlotTakesOnlyNull) {
    Sample s;
    EXPECT_TRUE(s.byObject(field("picture", nullptr)));
    EXPECT_EQ(s.picture, nullptr);
    Sample t;
    // The result tells whether the copy went through. Refused text leaves the old picture in
    // place.
    EXPECT_FALSE(t.byObject(field("picture", "pic.png")));
    EXPECT_NE(t.picture, nullptr);
}

TEST(JsonObject, UndeclaredKeysAreIgnored) {
    TraceCapture trace;
    // Keys match by exact case, so Result does not fill result, and a nested value under an
    // unknown key is skipped without a trace.
    Sample s(std::string(R"({"nope":{"deep":[1]},"i":9,"Result":4})"));
    EXPECT_EQ(s.i, 9);
    EXPECT_EQ(s.result, 0);
    EXPECT_FALSE(trace.saidParseError());
    EXPECT_EQ(s.toJson().count("nope"), 0u);
}

TEST(JsonObject, NestedRecords) {
    // Missing: defaults, never none.
    Sample missing(std::string("{}"));
    ASSERT_NE(missing.inner, nullptr);
    EXPECT_EQ(missing.inner->id, 7);

    // Merged in place: the same object, absent keys kept.
    Sample s;
    // A second owner of the record: if the copy made a new one, the comparison below would fail,
    // and so would any code that had kept the pointer.
    auto before = s.inner;
    s.byObject(JsonValue::parse(R"({"inner":{"id":3}})"));
    EXPECT_EQ(s.inner, before);
    EXPECT_EQ(s.inner->id, 3);
    EXPECT_EQ(s.inner->name, "inner");

    // Null, false, 0 and "" leave it as it was.
    for (const char* v : {"null", "false", "0", "\"\""}) {
        s.byString(std::string(R"({"inner":)") + v + "}");
        EXPECT_EQ(s.inner, before) << v;
        EXPECT_EQ(s.inner->id, 3) << v;
    }

    // A text is read as JSON text.
    s.byObject(JsonValue::parse(R"({"inner":"{\"name\":\"from text\"}"})"));
    EXPECT_EQ(s.inner->name, "from text");
    EXPECT_EQ(s.inner->id, 3);
}

TEST(JsonObject, RefillKeepsWhatTheReplyLacks) {
    Sample s(std::string(R"({"result":1,"i":2,"text":"a"})"));
    s.byString(R"({"i":3})");
    EXPECT_EQ(s.result, 1);
    EXPECT_EQ(s.i, 3);
    EXPECT_EQ(s.text, "a");
}

TEST(JsonObject, FalsyInputChangesNothing) {
    for (const JsonValue& v : {JsonValue(nullptr), JsonValue(false), JsonValue(0), JsonValue(0.0),
                               JsonValue(kNaN), JsonValue("")}) {
        Sample s;
        s.input(v);
        EXPECT_EQ(s.i, 5) << v.dump();
        // Comparing the written text with that of a fresh object covers the other declared fields
        // as well.
        EXPECT_EQ(s.toString(), Sample().toString());
    }
}

TEST(JsonObject, ToStringWritesDeclaredFieldsInOrder) {
    Sample s(std::string(R"({"result":1,"ints":[1,2],"items":[{"id":4}],"inner":{"name":"n"}})"));
    // The inner record has id 7 because only its name was sent. picture is written as null
    // although it is set, since its type has no JSON form.
    EXPECT_EQ(s.toString(),
              R"({"result":1,"i":5,"big":0,"real":null,"text":"t","maybe":"m","flag":false,)"
              R"("raw":[],"ints":[1,2],"names":[],"items":[{"id":4,"name":"inner"}],)"
              R"("inner":{"id":7,"name":"n"},"picture":null})");
    // What toString writes reads back the same, except NaN: written as null, read as 0.
    Sample back(s.toString());
    EXPECT_EQ(back.real, 0);
    // Puts back the one value that does not survive the round trip, so that the rest can be
    // compared as text.
    back.real = kNaN;
    EXPECT_EQ(back.toString(), s.toString());
}

TEST(JsonObject, Int64ClampsInsteadOfWrapping) {
    Sample s;
    // This is 2^53 + 1, the first whole number that a double cannot hold; passing through one
    // would give 9007199254740992.
    s.byObject(field("big", 9007199254740993LL));
    EXPECT_EQ(s.big, 9007199254740993LL);  // exact, not through a double
    s.byObject(field("big", 1e30));
    EXPECT_EQ(s.big, std::numeric_limits<std::int64_t>::max());
    s.byObject(field("big", "-12.7"));
    EXPECT_EQ(s.big, -12);
}

TEST(JsonObject, DeepNestingIsAParseErrorNotACrash) {
    TraceCapture trace;
    // Recursing once per bracket without a limit could run out of stack here. The error is found
    // before any field is copied, so raw keeps its default empty array.
    std::string deep = R"({"raw":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    Sample s(deep);
    EXPECT_TRUE(trace.saidParseError());
    EXPECT_EQ(s.raw, JsonValue::array());
}

}  // namespace
