#pragma once
// What the code reaches by name inside an art symbol, of the kind it takes it for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/TextField.h"

namespace arttest {

struct SymbolNeed {
    const char* symbol;
    std::vector<std::string> texts;    // text fields
    std::vector<std::string> clips;    // clips of any frame count
    std::vector<std::string> buttons;  // clips of at least four frames
};

// Creates the symbol and checks each child it needs; returns the symbol, or none when it is
// missing or not a clip (a failure already).
inline plat::DisplayObjectPtr expectSymbolHas(plat::ArtLibrary& art, const SymbolNeed& n) {
    SCOPED_TRACE(n.symbol);
    EXPECT_TRUE(art.has(n.symbol));
    if (!art.has(n.symbol)) return nullptr;
    auto root = art.create(n.symbol);
    EXPECT_TRUE(std::dynamic_pointer_cast<plat::Clip>(root));
    if (!std::dynamic_pointer_cast<plat::Clip>(root)) return nullptr;
    auto child = [&](const std::string& path) { return plat::findByPath(root, path); };
    for (const auto& t : n.texts)
        EXPECT_TRUE(std::dynamic_pointer_cast<plat::TextField>(child(t))) << t;
    for (const auto& c : n.clips) EXPECT_TRUE(std::dynamic_pointer_cast<plat::Clip>(child(c))) << c;
    for (const auto& b : n.buttons) {
        auto clip = std::dynamic_pointer_cast<plat::Clip>(child(b));
        EXPECT_TRUE(clip) << b;
        if (clip) {
            EXPECT_GE(clip->totalFrames(), 4) << b;
        }
    }
    return root;
}

}  // namespace arttest
