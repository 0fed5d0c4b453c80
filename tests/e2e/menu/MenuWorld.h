#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "../ClockedWorld.h"
#include "Enum/EnumSection.h"
#include "GameConfig.h"
#include "Refill/RefillController.h"
#include "event/GameEvent.h"
#include "gameserver/GameServer.h"
#include "item/CoinIAP.h"
#include "item/DiamondIAP.h"
#include "item/GameTopBar.h"
#include "model/PlayerInfo.h"
#include "platform/backend/headless/RecordingSound.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/TextField.h"
#include "section/SectionAll.h"
#include "support/AppHarness.h"
#include "util/EventManager.h"

// The app against the local game server, whose clock runs on the app's virtual clock, with
// one account that has played before.
namespace menutest {

using e2etest::kEpoch;
using e2etest::kMenu;
using e2etest::kUuid;
inline const std::string kBar = "screens/menu/bank/refillView/refillBar/art/";

struct World : e2etest::ClockedWorld {
    explicit World(const Change& change = {}, testing_support::AppOptions o = {})
        : ClockedWorld(std::make_shared<gs::GameServer>(), change, std::move(o)) {}

    // Start-up as a returning player meets it: sign-in and tables, the top bar's coins
    // rolled up, then a tap on the opening screen shows the menu.
    void startUp() {
        startUpWith([this] { settleCoins(); });
    }
    void settleCoins() {
        for (int i = 0; i < 120 && topBar()->coinIAP()->rolling(); ++i) h->advanceFrames(1);
    }

    std::shared_ptr<RefillController> bank() { return h->sectionAll()->refillController(); }
    std::int64_t serverNow() { return kEpoch + h->backend().nowMs() / 1000; }
};

}  // namespace menutest
