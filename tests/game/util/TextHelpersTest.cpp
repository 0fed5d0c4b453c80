/*
 * Converts date strings and classifies short texts from tables of inputs, comparing each result
 * with the expected one. The date tests change the process's time zone through a scoped guard,
 * because the conversion depends on it, and read the trace lines their fixture gathers. A good
 * date must leave no trace, while a malformed one must come back as it was and leave one. The
 * character tests need neither zone nor traces.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "game/util/FoundationPlatform.h"
#include "util/DateUtil.h"
#include "util/RegExpHelper.h"

namespace {

using foundation_test::FoundationPlatform;

// Runs the body with the process's time zone set to tz.
class InTimeZone {
  public:
    // The old value is copied into a string before setenv runs, since the pointer from getenv may
    // not survive a change to the environment. tzset makes the C library take up the new zone.
    explicit InTimeZone(const char* tz) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_) old_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~InTimeZone() {
        if (had_) {
            ::setenv("TZ", old_.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

  private:
    // Keeps an unset TZ apart from an empty one, so the destructor puts back the right one of the
    // two.
    bool had_ = false;
    std::string old_;
};

class DateUtilTest : public FoundationPlatform {};

TEST_F(DateUtilTest, ServerDatesInLocalTimeOnTheTwentyFourHourClock) {
    InTimeZone tz("UTC-8");  // POSIX sign: eight hours east of UTC
    // The zone adds eight hours, so 20:00 on 31 December becomes 28:00, which is 04:00 on 1
    // January 2015. The leap-day row rolls from 29 February to 1 March in the same way, and its
    // half second is dropped.
    struct Case {
        const char* utc;
        const char* local;
    } cases[] = {
        {"2014-07-20T15:04:05.000Z", "2014-07-20 23:04:05"},
        {"2014-12-31T20:00:00.000Z", "2015-01-01 04:00:00"},
        {"2014-07-20T01:02:03Z", "2014-07-20 09:02:03"},
        {"2014-07-20T01:02:03", "2014-07-20 09:02:03"},
        {"2016-02-29T16:00:00.5+00:00", "2016-03-01 00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateUtil::utcString2LocalString(c.utc, "zh-TW"), c.local) << c.utc;
    }
    EXPECT_TRUE(traces.empty());
}

TEST_F(DateUtilTest, MalformedTextComesBackUnchanged) {
    InTimeZone tz("UTC");
    for (const char* bad : {"", "2014-07-20", "2014-07-20 15:04:05", "2014-13-01T00:00:00",
                            "2015-02-29T00:00:00", "2014-07-20T24:00:00", "2014-07-20T15:04",
                            "2014-07-xxT15:04:05", "-2014-07-20T15:04:05", "2014-07-20T1:2:3:4"}) {
        // Without this, a trace left by an earlier text would satisfy the check for this one.
        traces.clear();
        EXPECT_EQ(DateUtil::utcString2LocalString(bad, "en"), bad);
        EXPECT_TRUE(traced("not a date")) << bad;
    }
}

TEST(RegExpHelperTest, CharacterTests) {
    // One fitting character is enough for Chinese or English, so the mixed name is both. A number
    // must be digits throughout and not empty, so "12a" counts as English alone.
    struct Case {
        const char* text;
        bool chinese, english, number;
    } cases[] = {
        {"\xe4\xb8\x80", true, false, false},   // U+4E00
        {"\xe9\xbe\xa5", true, false, false},   // U+9FA5
        {"\xe9\xbe\xa6", false, false, false},  // U+9FA6
        {"\xe3\x80\x87", false, false, false},  // U+3007 ideographic zero
        {"abcXYZ", false, true, false},
        {"\xc3\xa9", false, false, false},  // e acute alone
        {"0123456789", false, false, true},
        {"12a", false, true, false},
        {"", false, false, false},
        {"\xef\xbc\x91", false, false, false},  // fullwidth digit one
        {"\xe4\xb8", false, false, false},      // cut ideograph
        {"\xc0\xb1", false, false, false},      // overlong '1'
        {"1\xff", false, false, false},         // stray byte after a digit
        {"\xed\xa0\x80", false, false, false},  // surrogate
        {"\xe7\x8e\x8b"
         "A1",
         true, true, false},  // mixed name
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RegExpHelper::matchChinese(c.text), c.chinese) << c.text;
        EXPECT_EQ(RegExpHelper::matchEnglish(c.text), c.english) << c.text;
        EXPECT_EQ(RegExpHelper::matchNumber(c.text), c.number) << c.text;
    }
}

TEST(RegExpHelperTest, TextIsCutIntoCharacters) {
    // The literal is split because a hex escape takes in every hex digit after it, so "\xff1"
    // would not be two characters.
    EXPECT_EQ(RegExpHelper::characters("a\xe7\x8e\x8b\xff"
                                       "1"),
              (std::vector<std::string>{"a", "\xe7\x8e\x8b", "\xff", "1"}));
    // The four bytes of the emoji give one code point, while the two bytes of the cut ideograph
    // give one U+FFFD each.
    EXPECT_EQ(RegExpHelper::codePoints("\xf0\x9f\x98\x80\xe4\xb8"),
              (std::vector<char32_t>{0x1f600, 0xfffd, 0xfffd}));
}

}  // namespace
