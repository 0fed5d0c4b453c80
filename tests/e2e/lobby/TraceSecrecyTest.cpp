// Trace lines of a whole run never carry what would let a reader act as the player.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameConfig.h"
#include "e2e/lobby/LobbyWorld.h"
#include "platform/core/Platform.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"

namespace {

using lobbytest::World;
using S = EnumSection;

TEST(TraceSecrecy, AWholeRunTracesNoKeyTokenOrIdentifier) {
    std::vector<std::string> lines;
    plat::setTraceSink([&lines](const std::string& l) { lines.push_back(l); });
    std::set<std::string> secrets;
    {
        World w;
        secrets.insert(plat::platform().settings->text("CIPHER_KEY"));
        w.startUp();
        // A lost answer and its retry, so the failure paths trace too.
        gs::ReplyScript lost;
        lost.ioError = true;
        w.server->script(gs::GAME_OPEN_BET, lost);
        ASSERT_TRUE(w.h->tap(lobbytest::row(3)));
        w.h->advanceFrames(2);
        ASSERT_TRUE(w.shows("reconnect"));
        ASSERT_TRUE(w.h->tap("reconnect/panel/btn_reconnect"));
        w.h->advanceMs(5000);
        ASSERT_EQ(w.h->currentScreen(), S::SECTION_BATTLE);

        const std::string uuid = GameConfig::UUID();
        ASSERT_EQ(uuid.size(), 16u);
        secrets.insert(uuid);
        secrets.insert(uuid.substr(0, 8));
        secrets.insert(uuid.substr(8));
        for (const auto& r : w.server->requests()) {
            if (r.fields.is_object() && r.fields.contains("token"))
                secrets.insert(r.fields["token"].get<std::string>());
        }
        ASSERT_TRUE(GameConfig::game_playerInfo && GameConfig::game_playerInfo->token());
        secrets.insert(*GameConfig::game_playerInfo->token());
    }
    plat::setTraceSink(nullptr);
    ASSERT_FALSE(lines.empty());
    EXPECT_GE(secrets.size(), 5u);  // key, identifier and its halves, at least one token
    for (const auto& secret : secrets) {
        ASSERT_GE(secret.size(), 8u);
        for (const auto& l : lines) EXPECT_EQ(l.find(secret), std::string::npos) << l;
    }
}

}  // namespace
