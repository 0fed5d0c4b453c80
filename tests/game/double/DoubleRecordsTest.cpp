/*
 * Checks how the Double records turn server replies into fields and a bet into request fields.
 * Constructors read a parsed reply, options are then looked up by number, and toJson writes the
 * bet the other way.
 */
#include <gtest/gtest.h>

#include "Double/Model/DoubleConfigs.h"
#include "Double/Model/DoubleResult.h"
#include "Double/Model/DoubleSettle.h"

namespace {

TEST(DoubleConfigs, OptionsAreReadByTheirNumberAndEntryZeroIsSkipped) {
    // Entry 0 carries 999 and no id, so a reader that failed to skip it would show that figure.
    // The other entries' ids equal their places in the list.
    const DoubleConfigs c(
        JsonValue(R"({"result":1,"configs":[{"multiple":999},)"
                  R"({"id":1,"name":"joker","multiple":50,"cards":[52]},{"id":2,"multiple":2},)"
                  R"({"id":3,"multiple":"3"},{"id":4,"multiple":4.9}]})"));
    EXPECT_EQ(c.result, 1);
    EXPECT_FALSE(c.config(0));
    ASSERT_TRUE(c.config(1));
    EXPECT_EQ(c.config(1)->multiple, 50);
    EXPECT_EQ(c.config(1)->name, "joker");
    EXPECT_EQ(c.config(2)->multiple, 2);
    EXPECT_EQ(c.config(3)->multiple, 3);  // a text reads as its number
    EXPECT_EQ(c.config(4)->multiple, 4);  // cut toward zero
    EXPECT_FALSE(c.config(5));            // a short list has no more options
    EXPECT_FALSE(c.config(-1));
}

TEST(DoubleConfigs, AMissingOrBrokenListHasNoOptions) {
    // No list, a null list, an object instead of an array, and text that is not JSON must all end
    // in an empty option, not an exception.
    for (const char* reply : {R"({"result":1})", R"({"result":1,"configs":null})",
                              R"({"result":1,"configs":{"a":1}})", "not json"}) {
        const DoubleConfigs c{JsonValue(reply)};
        EXPECT_FALSE(c.config(1)) << reply;
    }
}

TEST(DoubleResult, ReadsTheDrawnCardAndTheSettlement) {
    const DoubleResult r(JsonValue(
        R"({"result":1,"game_id":77,"result_card":52,"win_lose":1900,"player_coin":12345})"));
    EXPECT_EQ(r.game_id, 77);
    EXPECT_EQ(r.result_card, 52);
    EXPECT_EQ(r.win_lose, 1900);
    EXPECT_EQ(r.player_coin, 12345);
}

TEST(DoubleSettle, WritesTheBetsFields) {
    DoubleSettle s;
    s.token = "T";
    s.game_id = 5;
    s.bet_option = 3;
    s.bet_amount = 950;
    const JsonValue j = s.toJson();
    EXPECT_EQ(j["token"], "T");
    EXPECT_EQ(j["bet_option"], 3);
    // Reading the number back as a double lets the check hold whether it was written as an integer
    // or as a floating-point value.
    EXPECT_EQ(j["game_id"].get<double>(), 5);
    EXPECT_EQ(j["bet_amount"].get<double>(), 950);
}

}  // namespace
