/*
 * Checks the records built from server replies: their defaults, the conversion of filled fields,
 * and what remains when a field has the wrong type. Two tests run tables of cases through the same
 * path, reply text to record to JSON text, and compare that with the expected JSON. The other
 * tests read fields directly, where JSON can't tell NaN from an unset value or where a list needs
 * a closer look. Tests that expect noisy parsing replace the global trace sink and must reset it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "model/BuyingInfo.h"
#include "model/CoinRankInfoList.h"
#include "model/ExchangeInfo.h"
#include "model/FBSignupInfo.h"
#include "model/FirstBetInfo.h"
#include "model/FirstBetResult1.h"
#include "model/FirstBetResult2.h"
#include "model/GameTableList.h"
#include "model/IAPInfo.h"
#include "model/IAPKey.h"
#include "model/IAPProductInfo.h"
#include "model/OpenBetInfo.h"
#include "model/PickInfo.h"
#include "model/SNPrize.h"
#include "model/SecondBetInfo.h"
#include "model/SignupInfo.h"
#include "model/VersionInfo.h"
#include "platform/core/Trace.h"

namespace {

// Wraps "build an R from the text and write it back" in one function type, so records of unrelated
// classes fit in the same table of cases. R needs a constructor taking a string and a toJson
// method.
template <class R>
std::function<std::string(const std::string&)> made() {
    return [](const std::string& reply) { return R(reply).toJson().dump(); };
}

// Each record made from a reply text, written back as JSON (NaN and none both read null;
// the empty text reads "").
struct Case {
    const char* record;
    // Chosen by made<R>(), so the record's type appears just where the case is listed.
    std::function<std::string(const std::string&)> make;
    const char* reply;
    std::string json;
};

// The JSON of a player record nobody filled in, shared by the cases that nest one. They wrap it in
// std::string because two plain character pointers can't be joined with +.
const char* kRecord = R"({"win":0,"lose":0,"rate":null})";

TEST(ReplyRecords, DefaultsOfEveryRecord) {
    // The defaults differ between records and are part of what is checked. The three FirstBet
    // records start game_id at -1 where the others use 0, exchange_rate starts at 1, and a table's
    // time_result starts at 0 while its other times read null. A changed default has to be changed
    // here too.
    const Case cases[] = {
        {"GameTable", made<GameTable>(), "{}",
         R"({"id":0,"name":null,"bet":null,"max_ratio1":null,"max_ratio2":null,"limit_min":null,)"
         R"("limit_max":null,"exp_win":null,"exp_lose":null,"time_pick":null,"time_1st_bet":null,)"
         R"("time_buying":null,"time_2nd_bet":null,"time_result":0})"},
        {"GameTableList", made<GameTableList>(), "{}", R"({"result":0,"table":[]})"},
        {"OpenBetInfo", made<OpenBetInfo>(), "{}",
         R"({"result":0,"game_id":0,"player_coin":0.0,"enemy_uuid":"","enemy_name":"",)"
         R"("enemy_level":0,"player_cards":[]})"},
        {"PickInfo", made<PickInfo>(), "{}",
         R"({"result":0,"game_id":0,"whos_turn":0,"enemy_max_multiple":0,"enemy_pick":[]})"},
        {"FirstBetResult1", made<FirstBetResult1>(), "{}",
         R"({"result":0,"game_id":-1,"player_coin":0.0,"enemy_buying_amount":0,"player_record":)" +
             std::string(kRecord) + "}"},
        {"FirstBetResult2", made<FirstBetResult2>(), "{}",
         R"({"result":0,"game_id":-1,"winlose":0.0,"player_coin":0.0,"player_diamond":0,"level":0,)"
         R"("exp":0,"next_exp":0,"reward_coin":0,"reward_diamond":0,"player_reward":null,)"
         R"("jp_bonus":null,"coin_back_pool":null,"player_cards":[],"player_record":)" +
             std::string(kRecord) + "}"},
        {"FirstBetInfo", made<FirstBetInfo>(), "{}",
         R"({"result":0,"game_id":-1,"winlose":0.0,"player_coin":0.0,"enemy_buying_amount":0})"},
        {"BuyingInfo", made<BuyingInfo>(), "{}",
         R"({"result":0,"game_id":0,"whos_turn":0,"player_reward":null,"enemy_max_multiple":0,)"
         R"("player_replace_cards":[],"player_cards":[]})"},
        {"SecondBetInfo", made<SecondBetInfo>(), "{}",
         R"({"result":0,"game_id":0,"winlose":0.0,"player_coin":0.0,"player_diamond":0,)"
         R"("player_reward":"","enemy_reward":"","level":0,"exp":0,"next_exp":0,"reward_coin":0,)"
         R"("reward_diamond":0,"jp_bonus":null,"coin_back_pool":null,"player_cards":[],)"
         R"("enemy_cards":[],"player_record":)" +
             std::string(kRecord) + "}"},
        {"VersionInfo", made<VersionInfo>(), "{}",
         R"({"result":0,"version":{"value":null,"message":null,"url":null}})"},
        {"SignupInfo", made<SignupInfo>(), "{}", R"({"result":0})"},
        {"FBSignupInfo", made<FBSignupInfo>(), "{}", R"({"result":0,"uuid":null})"},
        {"IAPProductInfo", made<IAPProductInfo>(), "{}",
         R"({"result":0,"product":{"twd_60":0,"twd_150":0,"twd_300":0,"twd_600":0,"twd_1500":0,)"
         R"("twd_3000":0,"twd_10000":0},"bonus":{"twd_60":0,"twd_150":0,"twd_300":0,"twd_600":0,)"
         R"("twd_1500":0,"twd_3000":0,"twd_10000":0}})"},
        {"IAPKey", made<IAPKey>(), "{}", R"({"result":0,"publicKey":null})"},
        {"IAPInfo", made<IAPInfo>(), "{}",
         R"({"result":0,"product_id":null,"valid":false,"player_diamond":0})"},
        {"ExchangeInfo", made<ExchangeInfo>(), "{}",
         R"({"result":0,"exchange_rate":1.0,"player_coin":null,"player_diamond":null})"},
        {"SNPrize", made<SNPrize>(), "{}",
         R"({"result":0,"coin":null,"diamond":null,"player_coin":null,"player_diamond":null})"},
        {"CoinRankInfoList", made<CoinRankInfoList>(), "{}",
         R"({"result":0,"self_rank":0,"ranks":[]})"},
    };
    for (const auto& c : cases) {
        // The expected text is parsed and written again, so both sides come from the same writer
        // and the layout of the literals above doesn't matter.
        EXPECT_EQ(c.make(c.reply), JsonValue::parse(c.json).dump()) << c.record;
    }
}

TEST(ReplyRecords, FilledReplies) {
    // Each reply fills some fields, and the rest must keep the defaults from the test above.
    // Numbers sent as text are converted ("41" gives 41), fractions are cut for integer fields
    // (3.7 gives 3) and 1 is read as true. In the BuyingInfo case the object sent for a list ends
    // the copy, so the valid player_cards after it stays empty while game_id before it is kept.
    const Case cases[] = {
        {"OpenBetInfo", made<OpenBetInfo>(),
         R"({"result":1,"game_id":"41","player_coin":900,"enemy_uuid":"E1","enemy_level":3.7,)"
         R"("player_cards":[16,2,"9",4,0]})",
         R"({"result":1,"game_id":41,"player_coin":900.0,"enemy_uuid":"E1","enemy_name":"",)"
         R"("enemy_level":3,"player_cards":[16,2,9,4,0]})"},
        {"FirstBetResult2 with a zero outcome", made<FirstBetResult2>(),
         R"({"result":2,"game_id":5,"winlose":0,"player_record":{"win":4},"coin_back_pool":12})",
         R"({"result":2,"game_id":5,"winlose":0.0,"player_coin":0.0,"player_diamond":0,"level":0,)"
         R"("exp":0,"next_exp":0,"reward_coin":0,"reward_diamond":0,"player_reward":null,)"
         R"("jp_bonus":null,"coin_back_pool":12.0,"player_cards":[],"player_record":)"
         R"({"win":4,"lose":0,"rate":null}})"},
        {"SecondBetInfo", made<SecondBetInfo>(),
         R"({"result":1,"winlose":-300,"player_reward":"Two Pair","enemy_reward":"Flush",)"
         R"("enemy_cards":[1,2,3,4,5],"player_record":{"win":1,"lose":2,"rate":0.33}})",
         R"({"result":1,"game_id":0,"winlose":-300.0,"player_coin":0.0,"player_diamond":0,)"
         R"("player_reward":"Two Pair","enemy_reward":"Flush","level":0,"exp":0,"next_exp":0,)"
         R"("reward_coin":0,"reward_diamond":0,"jp_bonus":null,"coin_back_pool":null,)"
         R"("player_cards":[],"enemy_cards":[1,2,3,4,5],"player_record":)"
         R"({"win":1,"lose":2,"rate":0.33}})"},
        {"BuyingInfo with a list given an object stops", made<BuyingInfo>(),
         R"({"result":1,"game_id":8,"player_replace_cards":{"a":1},"player_cards":[1,2,3,4,5]})",
         R"({"result":1,"game_id":8,"whos_turn":0,"player_reward":null,"enemy_max_multiple":0,)"
         R"("player_replace_cards":[],"player_cards":[]})"},
        {"VersionInfo without url", made<VersionInfo>(),
         R"({"result":1,"version":{"value":"1.2.0","message":"Update"}})",
         R"({"result":1,"version":{"value":"1.2.0","message":"Update","url":null}})"},
        {"IAPProductInfo without bonus", made<IAPProductInfo>(),
         R"({"result":1,"product":{"twd_60":6,"twd_10000":1200}})",
         R"({"result":1,"product":{"twd_60":6,"twd_150":0,"twd_300":0,"twd_600":0,"twd_1500":0,)"
         R"("twd_3000":0,"twd_10000":1200},"bonus":{"twd_60":0,"twd_150":0,"twd_300":0,)"
         R"("twd_600":0,"twd_1500":0,"twd_3000":0,"twd_10000":0}})"},
        {"ExchangeInfo without rate", made<ExchangeInfo>(),
         R"({"result":1,"player_coin":5000,"player_diamond":"3"})",
         R"({"result":1,"exchange_rate":1.0,"player_coin":5000.0,"player_diamond":3.0})"},
        {"SNPrize without coin", made<SNPrize>(), R"({"result":1,"diamond":5})",
         R"({"result":1,"coin":null,"diamond":5.0,"player_coin":null,"player_diamond":null})"},
        {"IAPInfo", made<IAPInfo>(),
         R"({"result":1,"product_id":"twd_60","valid":1,"player_diamond":66})",
         R"({"result":1,"product_id":"twd_60","valid":true,"player_diamond":66})"},
    };
    // Some replies below have wrong types on purpose; the empty sink keeps their trace lines out
    // of the test output.
    plat::setTraceSink([](const std::string&) {});
    for (const auto& c : cases) {
        EXPECT_EQ(c.make(c.reply), JsonValue::parse(c.json).dump()) << c.record;
    }
    // Reached even when cases fail, because EXPECT_EQ carries on where an ASSERT would leave the
    // test with the sink still set.
    plat::setTraceSink(nullptr);
}

TEST(ReplyRecords, OpenBetWithoutNameHasTheEmptyText) {
    OpenBetInfo info(std::string(R"({"result":1})"));
    // A missing name is the empty text, not an unset value, so it can be shown without a check.
    EXPECT_EQ(info.enemy_name, "");
    EXPECT_EQ(info.result, 1);
}

TEST(ReplyRecords, TableListMakesATableOfEveryElement) {
    // The first table lacks the exp keys, the second has little more than an id and a bet sent as
    // text, and the third is null.
    GameTableList list(std::string(R"({"result":"1","table":[
        {"id":1,"name":"Bronze","bet":100,"max_ratio1":3,"max_ratio2":5,"limit_min":1000,
         "limit_max":50000,"time_pick":10,"time_1st_bet":8,"time_buying":9,"time_2nd_bet":8,
         "time_result":15},
        {"id":2,"bet":"500"},
        null]})"));
    EXPECT_EQ(list.result, 1);
    // The null element still yields a table, so the places in the list match those in the reply.
    ASSERT_EQ(list.table.size(), 3u);
    // Refers into the list, so it may be used just as long as the list is alive.
    const GameTable& t1 = *list.table[0];
    EXPECT_EQ(t1.id, 1);
    EXPECT_EQ(t1.name, "Bronze");
    EXPECT_EQ(t1.bet, 100);
    EXPECT_EQ(t1.limit_max, 50000);
    EXPECT_EQ(t1.time_result, 15);
    // Not sent, so NaN. The JSON comparison above would show this as null, the same as an unset
    // text.
    EXPECT_TRUE(std::isnan(t1.exp_win));
    const GameTable& t2 = *list.table[1];
    EXPECT_EQ(t2.bet, 500);
    // Both times are missing from this element, but time_result defaults to 0 and time_pick to
    // NaN.
    EXPECT_EQ(t2.time_result, 0);
    EXPECT_TRUE(std::isnan(t2.time_pick));
    EXPECT_FALSE(t2.name.has_value());
    // The table made from null has the default id.
    EXPECT_EQ(list.table[2]->id, 0);
}

TEST(ReplyRecords, TableListWithoutTablesOrWithAWrongType) {
    EXPECT_TRUE(GameTableList(std::string(R"({"result":1})")).table.empty());
    // A null table list counts as an absent one, not as a wrong type.
    EXPECT_TRUE(GameTableList(std::string(R"({"result":1,"table":null})")).table.empty());
    std::vector<std::string> traces;
    // The sink writes into a local vector, so it has to be reset before that vector goes out of
    // scope.
    plat::setTraceSink([&](const std::string& l) { traces.push_back(l); });
    GameTableList wrong(std::string(R"({"result":1,"table":"many"})"));
    GameTableList garbage(std::string("not json"));
    plat::setTraceSink(nullptr);
    // The result was copied before the text sent in place of the list, and it survives that
    // failure.
    EXPECT_EQ(wrong.result, 1);
    EXPECT_TRUE(wrong.table.empty());
    EXPECT_EQ(garbage.result, 0);
    // Calling back() on an empty vector is undefined, so the test must stop here if nothing was
    // traced.
    ASSERT_FALSE(traces.empty());
    // A search backwards from position 0 can match just at the start, so this tests for a prefix.
    // The last line belongs to the reply that isn't JSON, as that list was built last.
    EXPECT_EQ(traces.back().rfind("parse error ", 0), 0u);
}

TEST(ReplyRecords, RankIsThePositionWhateverTheEntryCarried) {
    CoinRankInfoList list(std::string(R"({"result":1,"self_rank":12,"ranks":[
        {"uuid":"A","coin":900,"name":"Ann","fb_id":"f1","rank":7},
        {"uuid":"B","coin":"800","rank":1},
        {"uuid":"C","image":null}]})"));
    EXPECT_EQ(list.self_rank, 12);
    ASSERT_EQ(list.ranks.size(), 3u);
    // The rank is the index plus one and overrides what was sent: A carried 7 and gets 1, B
    // carried 1 and gets 2, C carried none and gets 3. The order of the reply therefore decides
    // the ranking.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(list.ranks[i]->rank, static_cast<int>(i + 1));
    EXPECT_EQ(list.ranks[0]->name, "Ann");
    EXPECT_EQ(list.ranks[1]->coin, 800);
    EXPECT_FALSE(list.ranks[2]->image);
    // An entry without coins has NaN rather than 0, so it can be told from a player who has none.
    EXPECT_TRUE(std::isnan(list.ranks[2]->coin));
    CoinRankInfoList none(std::string(R"({"result":1})"));
    EXPECT_TRUE(none.ranks.empty());
    EXPECT_EQ(none.self_rank, 0);
}

TEST(ReplyRecords, RankEntryRefusesAPictureFromTheReply) {
    plat::setTraceSink([](const std::string&) {});
    // The picture field does not accept text. Keys are copied in turn, so uuid before it is kept
    // and name after it stays unset.
    CoinRankInfo entry(std::string(R"({"uuid":"A","image":"http://x/y.png","name":"late"})"));
    plat::setTraceSink(nullptr);
    EXPECT_EQ(entry.uuid, "A");
    EXPECT_FALSE(entry.image);
    EXPECT_FALSE(entry.name.has_value()) << "the copy stops at the failure";
}

TEST(ReplyRecords, SignUpWithTheAccountOfTheFacebookId) {
    // The id is compared as text, leading zeros included, so it must not pass through a number on
    // the way.
    FBSignupInfo info(std::string(R"({"result":1,"uuid":"00AA00AA00AA00AA"})"));
    EXPECT_EQ(info.uuid, "00AA00AA00AA00AA");
    IAPKey key(std::string(R"({"result":1,"publicKey":"MIIB"})"));
    EXPECT_EQ(key.publicKey, "MIIB");
}

}  // namespace
