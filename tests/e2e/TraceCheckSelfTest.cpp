// The harness's trace check against lines planted on purpose: each line holding something
// the run issued or sent fails the check, and a line without one passes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameConfig.h"
#include "gameserver/ServerCall.h"
#include "lobby/LobbyWorld.h"
#include "platform/core/Platform.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "support/TraceSecrets.h"

namespace {

using testing_support::TraceSecrets;

TEST(TraceCheckSelfTest, APlantedLineHoldingWhatTheRunIssuedOrSentFailsTheCheck) {
    ASSERT_TRUE(TraceSecrets::watching()) << "the program's check is on";
    lobbytest::World w;
    w.startUp();
    // A token that only a request carries: sent to the server beside the app, never held by
    // the client, so that only the requests the harness hands in can name it.
    const std::string requestOnly = "REQUEST-ONLY-TOKEN-5f0c93a1";
    gstest::call(*w.server, "/users/prize_amount", {{"token", requestOnly}});
    const auto prize = w.server->makePrizeCode(100, 0);
    gstest::call(*w.server, "/prize/draw",
                 {{"token", *GameConfig::game_playerInfo->token()}, {"sn", prize.code}});

    struct Case {
        const char* name;
        std::string line;
        bool found;
    };
    const Case cases[] = {
        {"a request's token", "retrying with " + requestOnly, true},
        {"a request's prize code", "prize draw " + prize.code + " refused", true},
        {"the player's token", "token " + *GameConfig::game_playerInfo->token(), true},
        {"the cipher key", "key " + plat::platform().settings->text("CIPHER_KEY"), true},
        {"the device identifier", "device " + GameConfig::UUID(), true},
        {"nothing secret", "signed in, 3 tables", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.h->checkTraces();
        const auto before = TraceSecrets::findings().size();
        plat::trace(c.line);
        w.h->checkTraces();
        const auto found = TraceSecrets::takeFindings(before);
        ASSERT_EQ(found.size(), c.found ? 1u : 0u);
        if (c.found) {
            EXPECT_NE(found[0].find(c.line), std::string::npos) << found[0];
        }
    }
}

}  // namespace
