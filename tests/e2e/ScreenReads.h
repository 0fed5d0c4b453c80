#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/TextField.h"
#include "support/AppHarness.h"

// What the end-to-end tests read off the app's screen by a node's path.
namespace e2etest {

// Shown with every ancestor, on the stage.
inline bool shows(const testing_support::AppHarness& h, const std::string& path) {
    auto node = h.find(path);
    return node && plat::isShowing(*node);
}

// The text of the field at the path; a note of its absence where there is none.
inline std::string text(const testing_support::AppHarness& h, const std::string& path) {
    auto field = std::dynamic_pointer_cast<plat::TextField>(h.find(path));
    return field ? field->text() : "<no field at " + path + ">";
}

// What a figure of digit art shows, left to right: its glyphs' frames read back as the
// characters they draw (1-9 the digits, 10 "0", 11 "+", 12 "-", 13 ","; "?" for any other).
// Glyphs that are hidden are not seen.
inline std::string shownText(const plat::DisplayObjectPtr& figure) {
    std::vector<std::pair<double, char>> glyphs;
    std::function<void(const plat::DisplayObjectPtr&, double)> walk =
        [&](const plat::DisplayObjectPtr& node, double x) {
            if (!node->visible()) return;
            x += node->x();
            if (auto clip = std::dynamic_pointer_cast<plat::Clip>(node)) {
                static const std::string kChars = "?1234567890+-,";
                const int f = clip->currentFrame();
                glyphs.emplace_back(x,
                                    f >= 1 && f <= 13 ? kChars[static_cast<std::size_t>(f)] : '?');
                return;
            }
            if (auto box = std::dynamic_pointer_cast<plat::Container>(node))
                for (const auto& child : box->children()) walk(child, x);
        };
    if (!figure) return "<no figure>";
    if (!plat::isShowing(*figure)) return "<hidden>";
    walk(figure, -figure->x());
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (const auto& g : glyphs) text += g.second;
    return text;
}

}  // namespace e2etest
