// The art the screens really create, in both languages, against the catalogue: every
// symbol asked for is there, two-language art has both variants, buttons have four looks.
// The harness checks the same at the end of every run; this walk makes sure every screen
// is reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Enum/EnumSection.h"
#include "GameConfig.h"
#include "e2e/lobby/LobbyWorld.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/DisplayTree.h"

namespace {

using lobbytest::World;
using S = EnumSection;

struct Stop {
    const char* name;
    std::function<void(World&)> reach;  // from a fresh run of a device that signed up before
};

// Start-up, then from the menu to the screen.
std::function<void(World&)> fromMenu(const std::string& screen) {
    return [screen](World& w) {
        w.startUp();
        w.next(S::SECTION_MENU);
        w.next(screen);
        ASSERT_EQ(w.h->currentScreen(), screen);
    };
}

const std::vector<Stop> kStops = {
    {"opening, menu, lobby, matchmaking and battle",
     [](World& w) {
         w.startUp();
         ASSERT_TRUE(w.h->tap(lobbytest::row(3)));
         w.h->advanceFrames(2);
         ASSERT_EQ(w.h->currentScreen(), S::SECTION_CONNECTING);
         w.h->advanceMs(5000);
         ASSERT_EQ(w.h->currentScreen(), S::SECTION_BATTLE);
     }},
    {"friends", fromMenu(S::SECTION_FRIENDS)},
    {"rank", fromMenu(S::SECTION_RANK)},
    {"skill", fromMenu(S::SECTION_SKILL)},
};

// Adds the art names asked for so far to `requested`, each once.
void keepRequested(std::vector<std::string>& requested) {
    for (const auto& name : plat::platform().art->requested()) {
        if (std::find(requested.begin(), requested.end(), name) == requested.end())
            requested.push_back(name);
    }
}

// Runs `walk` with the options of the language and the trace caught. The language switch
// traces a two-language clip that lacks the shown variant: no line of the trace may be that.
void walkIn(const char* language, const std::function<void(testing_support::AppOptions&)>& walk) {
    std::vector<std::string> lines;
    plat::setTraceSink([&lines](const std::string& l) { lines.push_back(l); });
    testing_support::AppOptions o;
    o.language = language;
    walk(o);
    plat::setTraceSink(nullptr);
    for (const auto& l : lines) EXPECT_EQ(l.find("MultiLanguagleUISelect"), std::string::npos) << l;
}

TEST(ArtInUse, EveryScreenInEitherLanguageCreatesOnlySoundCataloguedArt) {
    std::vector<std::string> requested;
    for (const char* language : {"en", "zh-TW"}) {
        for (const auto& stop : kStops) {
            SCOPED_TRACE(std::string(language) + ": " + stop.name);
            walkIn(language, [&](testing_support::AppOptions& o) {
                World w(50000, o);
                stop.reach(w);
                w.h->advanceFrames(30);
                EXPECT_EQ(w.h->artProblems(), std::vector<std::string>{});
                keepRequested(requested);
            });
        }
    }
    // A first run: the opening screen's nickname panel and its rules.
    for (const char* language : {"en", "zh-TW"}) {
        SCOPED_TRACE(std::string(language) + ": first run");
        walkIn(language, [&](testing_support::AppOptions& o) {
            o.server = std::make_shared<gs::GameServer>();
            testing_support::AppHarness h(o);
            h.advanceFrames(60);
            auto panel = h.find("screens/*/nickname/form");
            ASSERT_TRUE(panel && plat::isShowing(*panel));
            ASSERT_TRUE(h.tap("screens/*/nickname/form/regulation"));
            h.advanceFrames(10);
            EXPECT_EQ(h.artProblems(), std::vector<std::string>{});
            keepRequested(requested);
        });
    }
    // The walk reached the screens' own art, not only the overlays'.
    for (const char* symbol : {"Poker_Msg_Panel", "Poker_Nickname_Panel", "Poker_Lobby_Bg",
                               "Lobby_Table", "Poker_Connecting"})
        EXPECT_NE(std::find(requested.begin(), requested.end(), symbol), requested.end()) << symbol;
}

}  // namespace
