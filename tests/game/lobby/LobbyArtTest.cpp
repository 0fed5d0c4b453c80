/*
 * Opens the default art library and checks that the lobby and matchmaking symbols carry the child
 * names, frame counts and sizes listed here. Each test gets its own library from the fixture,
 * creates a symbol by name and looks up its children by name and type. Renaming a child in the art
 * makes these lookups fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

namespace {

class LobbyArt : public ::testing::Test {
  protected:
    plat::ArtLibrary art{plat::ArtLibrary::defaultPath()};
};

TEST_F(LobbyArt, SymbolsOfTheLobbyAndTheMatchmakingScreenExist) {
    for (const char* name :
         {"Poker_Lobby_Bg", "Lobby_Table", "Poker_Connecting", "Poker_Loading"}) {
        EXPECT_TRUE(art.has(name)) << name;
    }
}

TEST_F(LobbyArt, TableRowHasAFramePerTableAndItsNamedParts) {
    ASSERT_TRUE(art.has("Lobby_Table"));
    auto row = art.createAs<plat::Clip>("Lobby_Table");
    // The lower bound leaves room for extra frames but needs one for each of six tables.
    EXPECT_GE(row->totalFrames(), 6);
    EXPECT_GT(row->height(), 0);
    for (const char* city : {"city_TW", "city_EN"}) {
        auto clip = row->getChildByNameAs<plat::Clip>(city);
        // Stops the test here, because a missing child would be dereferenced on the next line.
        ASSERT_TRUE(clip) << city;
        EXPECT_GE(clip->totalFrames(), 6) << city;
    }
    for (const char* field : {"txt_min", "txt_max", "txt_bet"}) {
        EXPECT_TRUE(row->getChildByNameAs<plat::TextField>(field)) << field;
    }
    auto mask = row->getChildByName("table_mask");
    ASSERT_TRUE(mask);
    // The cover lies over the whole row, above the texts, so it takes every tap on it.
    EXPECT_EQ(row->getChildIndex(mask), row->numChildren() - 1);
    // A smaller cover would leave a strip of the row outside it.
    EXPECT_DOUBLE_EQ(mask->width(), row->width());
    EXPECT_DOUBLE_EQ(mask->height(), row->height());
}

TEST_F(LobbyArt, PhaseArtHasItsText) {
    ASSERT_TRUE(art.has("Poker_Connecting"));
    auto phase = art.createAs<plat::Clip>("Poker_Connecting");
    EXPECT_TRUE(phase->getChildByNameAs<plat::TextField>("txt_connecting"));
}

}  // namespace
