/*
 * Checks how Player and PlayerInfo read a reply text and which events PlayerInfo triggers when it
 * is written to. The Player tests parse full, partial and wrongly typed replies and compare the
 * fields. The PlayerInfo tests first register listeners for six event names, then call setters,
 * boardcast or skill_raise and compare the recorded names and arguments. Both rely on skills_next
 * having an entry for each index of skills.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>

#include "event/GameEvent.h"
#include "game/util/FoundationPlatform.h"
#include "model/Player.h"
#include "model/PlayerInfo.h"

namespace {

using foundation_test::FoundationPlatform;

// Builds a JSON array of n skills whose figures follow from the index, so a test can tell which
// element it reads. skillsJson(2, 1) gives levels 1 and 2, values 0.5 and 1.5, coins 100 and 200,
// diamonds 0 and 1.
std::string skillsJson(int n, int base) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) {
        if (i) s += ",";
        s += "{\"level\":" + std::to_string(base + i) + ",\"value\":" + std::to_string(i) +
             ".5,\"coin\":" + std::to_string(100 * (i + 1)) + ",\"diamond\":" + std::to_string(i) +
             "}";
    }
    return s + "]";
}

TEST(PlayerReply, FullSignInReplyWithNestedSkillsAndRecord) {
    // The reply mixes types on purpose: diamond and lose are numbers sent as text, level has a
    // fraction and fb_id is null. It has seven skills but six next levels.
    std::string reply = R"({"result":1,"token":"tok","expire":1400000000,"coin":1500,
        "diamond":"7","level":12.9,"exp":30,"next_exp":100,"refill_timestamp":5,
        "reward_coin":200,"reward_diamond":3,"uncomplete_game_id":77,
        "uncomplete_winlose":-400,"fb_id":null,"coin_back_pool":60,"nickname":"Ann",
        "exchange_rate":1000,"skills":)" +
                        skillsJson(7, 1) + R"(,"skills_next":)" + skillsJson(6, 2) +
                        R"(,"player_record":{"win":3,"lose":"2","rate":0.6}})";
    Player p(reply);
    EXPECT_EQ(p.token, "tok");
    EXPECT_EQ(p.coin, 1500);
    EXPECT_EQ(p.diamond, 7);
    // 12.9 is cut to 12, not rounded to 13.
    EXPECT_EQ(p.level, 12);
    EXPECT_EQ(p.uncomplete_winlose, -400);
    EXPECT_FALSE(p.fb_id.has_value());
    EXPECT_EQ(p.nickname, "Ann");
    EXPECT_EQ(p.exchange_rate, 1000);
    ASSERT_EQ(p.skills.size(), 7u);
    // Six next levels were sent; the list is filled up to the length of skills.
    ASSERT_EQ(p.skills_next.size(), 7u);
    EXPECT_EQ(p.skills[6]->level, 7);
    EXPECT_EQ(p.skills[6]->value, 6.5);
    // Index 5 has the coin figure 100 * (5 + 1) = 600.
    EXPECT_EQ(p.skills_next[5]->coin, 600);
    EXPECT_EQ(p.skills_next[5]->diamond, 5);
    // The entry added to fill the list is a real Skill with zeros, not a null pointer, so callers
    // can read it like the others.
    const Skill& seventh = *p.skills_next[6];
    EXPECT_EQ(seventh.level, 0);
    EXPECT_EQ(seventh.value, 0);
    EXPECT_EQ(seventh.coin, 0);
    EXPECT_EQ(seventh.diamond, 0);
    EXPECT_EQ(p.player_record->win, 3);
    EXPECT_EQ(p.player_record->lose, 2);
    EXPECT_EQ(p.player_record->rate, 0.6);
}

TEST(PlayerReply, MissingAndWrongTypedKeys) {
    struct Case {
        const char* name;
        const char* reply;
        // The lambdas below capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*check)(const Player&);
    } cases[] = {
        {"empty object", "{}",
         [](const Player& p) {
             // A missing key leaves coin and exp at NaN, which tells "not sent" from 0, while
             // level falls back to 0.
             EXPECT_TRUE(std::isnan(p.coin));
             EXPECT_TRUE(std::isnan(p.exp));
             EXPECT_EQ(p.level, 0);
             EXPECT_FALSE(p.token.has_value());
             EXPECT_TRUE(p.skills.empty());
             EXPECT_TRUE(p.skills_next.empty());
             // The record exists even when the reply has none, so its fields can be read without a
             // null check.
             ASSERT_TRUE(p.player_record);
             EXPECT_EQ(p.player_record->win, 0);
             EXPECT_TRUE(std::isnan(p.player_record->rate));
         }},
        {"not JSON", "<html>",
         [](const Player& p) {
             EXPECT_TRUE(std::isnan(p.coin));
             EXPECT_TRUE(p.skills.empty());
         }},
        {"skills sent as null", R"({"skills":null,"skills_next":null,"coin":3})",
         [](const Player& p) {
             EXPECT_TRUE(p.skills.empty());
             EXPECT_TRUE(p.skills_next.empty());
             EXPECT_EQ(p.coin, 3);
         }},
        {"null and odd skill elements", R"({"skills":[null,{"level":2},5]})",
         [](const Player& p) {
             // Elements that are not objects become default skills instead of being dropped, so
             // later skills keep their index.
             ASSERT_EQ(p.skills.size(), 3u);
             EXPECT_EQ(p.skills[0]->level, 0);
             EXPECT_EQ(p.skills[1]->level, 2);
             EXPECT_EQ(p.skills[2]->level, 0);
             ASSERT_EQ(p.skills_next.size(), 3u);
             EXPECT_EQ(p.skills_next[2]->coin, 0);
         }},
        {"skills as an object stops the copy", R"({"coin":5,"skills":{},"diamond":9})",
         [](const Player& p) {
             // Coin comes before the bad key in the reply and is kept; diamond comes after it and
             // stays NaN because the copy has ended.
             EXPECT_EQ(p.coin, 5);
             EXPECT_TRUE(std::isnan(p.diamond));
         }},
        {"record given null stays", R"({"player_record":null})",
         [](const Player& p) {
             ASSERT_TRUE(p.player_record);
             EXPECT_EQ(p.player_record->lose, 0);
         }},
        {"texts and flags as numbers",
         R"({"coin":"abc","level":"12","reward_diamond":true,"nickname":42,"exp":null})",
         [](const Player& p) {
             EXPECT_TRUE(std::isnan(p.coin));
             EXPECT_EQ(p.level, 12);
             EXPECT_EQ(p.reward_diamond, 1);
             EXPECT_EQ(p.nickname, "42");
             // A null exp reads as 0, unlike a missing one, which stays NaN as in the empty object
             // above.
             EXPECT_EQ(p.exp, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Mutes the trace lines while the reply is parsed. The sink is shared by the whole
        // program, so it is reset before the check runs.
        plat::setTraceSink([](const std::string&) {});
        Player p(std::string(c.reply));
        plat::setTraceSink(nullptr);
        c.check(p);
    }
}

class PlayerInfoTest : public FoundationPlatform {
  protected:
    void SetUp() override {
        // The base fixture is set up first, ahead of any listener being registered.
        FoundationPlatform::SetUp();
        for (const char* name :
             {GameEvent::GAME_COIN_CHANGE_EVENT, GameEvent::GAME_DIAMOND_CHANGE_EVENT,
              GameEvent::GAME_EXP_CHANGE_EVENT, GameEvent::GAME_NICKNAME_CHANGE_EVENT,
              GameEvent::GAME_COIN_BACK_CHANGE, GameEvent::GAME_SKILL_RAISE}) {
            // The listener keeps a pointer to this fixture, so the events must not be triggered
            // once the fixture is gone.
            EventManager::instance().register_(
                name, plat::Listener::fn([this](plat::Event& e) {
                    heard.push_back(e.type());
                    // Events without an argument add to heard but not to args, so the two lists
                    // don't match index by index. The cast throws for any type other than int32_t,
                    // which makes the argument's type part of the test.
                    if (auto* g = dynamic_cast<GameEvent*>(&e); g && g->m_eventArgs.has_value()) {
                        args.push_back(std::any_cast<int32_t>(g->m_eventArgs));
                    }
                }));
        }
    }
    std::vector<std::string> heard;
    std::vector<int32_t> args;
};

TEST_F(PlayerInfoTest, SettersTriggerTheirNamesOnEveryWrite) {
    PlayerInfo info(std::string(R"({"coin":10,"skills":[{}]})"));
    info.coin(10);
    // The value is unchanged, yet the event is expected again: setters don't compare old and new.
    // Building the record with coin 10 triggers nothing, so just two coin events are heard.
    info.coin(10);
    info.diamond(2);
    info.exp(5);
    info.nickname(std::string("Bob"));
    info.coin_back_pool(1);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"GAME_COIN_CHANGE_EVENT", "GAME_COIN_CHANGE_EVENT",
                                        "GAME_DIAMOND_CHANGE_EVENT", "GAME_EXP_CHANGE_EVENT",
                                        "GAME_NICKNAME_CHANGE_EVENT", "GAME_COIN_BACK_CHANGE"}));
    EXPECT_TRUE(args.empty());
    EXPECT_EQ(info.nickname(), "Bob");
    EXPECT_EQ(info.coin_back_pool(), 1);
}

TEST_F(PlayerInfoTest, OtherWritesTriggerNothing) {
    PlayerInfo info;
    info.token(std::string("t"));
    info.level(12.7);
    info.next_exp(3);
    info.reward_coin(1);
    info.fb_id(std::string("fb"));
    info.skills({});
    info.player_record(std::make_shared<PlayerRecord>());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(info.level(), 12);
    // A level that is not a number is stored as 0; converting NaN to an integer directly would be
    // undefined behaviour.
    info.level(std::nan(""));
    EXPECT_EQ(info.level(), 0);
}

TEST_F(PlayerInfoTest, BoardcastTriggersTheFiveNamesInOrderEvenWithoutCoins) {
    PlayerInfo info(std::string("{}"));
    info.boardcast();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"GAME_COIN_CHANGE_EVENT", "GAME_DIAMOND_CHANGE_EVENT",
                                        "GAME_EXP_CHANGE_EVENT", "GAME_NICKNAME_CHANGE_EVENT",
                                        "GAME_COIN_BACK_CHANGE"}));
    // The coin event was triggered although no coin count is known, so a listener has to cope with
    // NaN.
    EXPECT_TRUE(std::isnan(info.coin()));
}

TEST_F(PlayerInfoTest, SkillRaiseReplacesBothLevelsAndTriggersWithTheIndex) {
    PlayerInfo info("{\"skills\":" + skillsJson(7, 1) + ",\"skills_next\":" + skillsJson(7, 2) +
                    "}");
    auto current = std::make_shared<Skill>(JsonValue::parse(R"({"level":9})"));
    auto next = std::make_shared<Skill>(JsonValue::parse(R"({"level":10,"coin":900})"));
    info.skill_raise(3, current, next);
    // Compares pointers: the list must hold the very object passed in, not a copy with the same
    // figures.
    EXPECT_EQ(info.skills()[3], current);
    EXPECT_EQ(info.skills_next()[3], next);
    EXPECT_EQ(heard, std::vector<std::string>{"GAME_SKILL_RAISE"});
    EXPECT_EQ(args, std::vector<int32_t>{3});
}

TEST_F(PlayerInfoTest, SkillRaiseOutsideTheSkillsDoesNothing) {
    PlayerInfo info("{\"skills\":" + skillsJson(7, 1) + "}");
    // A copy of the list of pointers; comparing it later shows that no entry was replaced.
    auto before = info.skills();
    // 7 is the first index past the seven skills, -1 lies before the list and 100 far behind it.
    for (int32_t index : {7, -1, 100}) info.skill_raise(index, std::make_shared<Skill>(), nullptr);
    EXPECT_EQ(info.skills(), before);
    EXPECT_TRUE(heard.empty());
    // With no skills at all even index 0 is outside.
    PlayerInfo none(std::string(R"({"skills":null})"));
    none.skill_raise(0, std::make_shared<Skill>(), std::make_shared<Skill>());
    EXPECT_TRUE(heard.empty());
}

TEST_F(PlayerInfoTest, NextLevelsNeverShorterThanSkills) {
    PlayerInfo info("{\"skills\":" + skillsJson(3, 1) + "}");
    info.skills_next({});
    // Every index of skills reads skills_next, also right after a setter.
    ASSERT_EQ(info.skills_next().size(), 3u);
    EXPECT_TRUE(info.skills_next()[2]);
    // Null entries are replaced by real skills, and skills_next grows from three to four along
    // with skills.
    info.skills({nullptr, nullptr, nullptr, nullptr});
    ASSERT_EQ(info.skills_next().size(), 4u);
    EXPECT_TRUE(info.skills()[0] && info.skills_next()[3]);
    EXPECT_TRUE(heard.empty());
    // Raising a skill replaces entries in place, so the length stays four.
    info.skill_raise(2, std::make_shared<Skill>(), std::make_shared<Skill>());
    ASSERT_EQ(info.skills_next().size(), 4u);
    EXPECT_EQ(args, std::vector<int32_t>{2});
}

}  // namespace
