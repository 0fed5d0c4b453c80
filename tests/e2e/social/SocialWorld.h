#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "FB/FacebookController.h"
#include "e2e/menu/MenuWorld.h"
#include "item/FriendItem.h"
#include "item/RankItem.h"
#include "model/CoinRankInfo.h"
#include "platform/core/Trace.h"
#include "platform/display/Clip.h"
#include "section/SectionFriends.h"
#include "section/SectionRank.h"

// The menu world with Facebook: the Graph client against the local server's Graph
// stand-in, whose test user Ann (100001) confirms each device login.
namespace socialtest {

using menutest::World;
using Options = testing_support::AppOptions;

inline constexpr const char* kAnn = "ann@example.com";
inline const std::string kFriends = "screens/friends/";

inline Options graphOptions(const std::string& email = kAnn) {
    Options o;
    o.facebook = Options::Facebook::Graph;
    o.facebookEmail = email;
    return o;
}

// A game account that plays with that Facebook id.
inline void account(World& w, const std::string& uuid, const std::string& name,
                    const std::string& fbId, const World::Change& change = {}) {
    w.server->addPlayer(uuid, name);
    w.server->updatePlayer(uuid, [&](gs::PlayerState& p) {
        p.fbId = fbId;
        if (change) change(p);
    });
}

// Every trace line of a test, checked at its end for access tokens and page addresses.
class SocialTest : public ::testing::Test {
  protected:
    std::vector<std::string> traces;

    void SetUp() override {
        plat::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        plat::setTraceSink({});
        const std::regex token("GRAPH[0-9a-f]{8}");
        for (const auto& line : traces) {
            EXPECT_FALSE(std::regex_search(line, token)) << line;
            EXPECT_EQ(line.find("access_token"), std::string::npos) << line;
            // Page addresses: the Graph's with their query.
            EXPECT_EQ(line.find("/me/friends?"), std::string::npos) << line;
            EXPECT_EQ(line.find("/graph/"), std::string::npos) << line;
            EXPECT_EQ(line.find("after="), std::string::npos) << line;
        }
    }

    // Long enough for the device login's first poll (5 s) and every call after it.
    static void settle(World& w) {
        w.h->advanceMs(6000);
        w.h->advanceFrames(120);
    }
    static std::shared_ptr<SectionFriends> friendsScreen(World& w) {
        return std::dynamic_pointer_cast<SectionFriends>(w.h->sectionAll()->currentScreen());
    }
    static std::shared_ptr<SectionRank> rankScreen(World& w) {
        return std::dynamic_pointer_cast<SectionRank>(w.h->sectionAll()->currentScreen());
    }
    // The names of the rows shown, top to bottom.
    static std::vector<std::string> friendRows(World& w) {
        std::vector<std::string> out;
        auto screen = friendsScreen(w);
        if (!screen) return out;
        for (const auto& child : screen->rows()->children()) {
            if (auto row = std::dynamic_pointer_cast<FriendItem>(child)) {
                out.push_back(row->record()->name);
            }
        }
        return out;
    }
    static std::vector<std::shared_ptr<RankItem>> rankRows(World& w) {
        std::vector<std::shared_ptr<RankItem>> out;
        auto screen = rankScreen(w);
        if (!screen) return out;
        for (const auto& child : screen->rows()->children()) {
            if (auto row = std::dynamic_pointer_cast<RankItem>(child)) out.push_back(row);
        }
        return out;
    }
    static std::size_t graphCalls(World& w, const std::string& part) {
        const auto log = w.server->graphRequests();
        return static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [&](const auto& u) {
            return u.find(part) != std::string::npos;
        }));
    }
};

}  // namespace socialtest
