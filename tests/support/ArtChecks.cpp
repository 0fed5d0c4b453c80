/*
 * Looks for art faults and returns them as messages, with an empty list when there are none.
 * languageProblems() follows the catalogue's definitions down from one symbol, while
 * buttonProblems() walks the live display tree.
 */
#include "support/ArtChecks.h"

#include <nlohmann/json.hpp>

#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/DisplayTree.h"

namespace testing_support {

namespace {

void checkLanguages(const plat::ArtLibrary& art, const std::string& where,
                    const nlohmann::ordered_json& def, std::vector<std::string>& out, int depth) {
    auto it = def.find("children");
    // The depth limit ends the descent when symbols contain each other in a circle; a part without
    // a children array has nothing to compare.
    if (depth > 32 || it == def.end() || !it->is_array()) return;
    bool tw = false, en = false;
    for (const auto& child : *it) {
        const std::string name = child.value("name", "");
        tw = tw || name == "TW";
        en = en || name == "EN";
        const std::string symbol = child.value("symbol", "");
        // A child that names a known symbol is checked through that symbol's definition, any other
        // through its own inline children.
        if (!symbol.empty() && art.has(symbol)) {
            checkLanguages(art, where + "/" + name, art.definition(symbol), out, depth + 1);
        } else {
            checkLanguages(art, where + "/" + name, child, out, depth + 1);
        }
    }
    // The pair is compared within one parent: "TW" and "EN" side by side pass, as does neither,
    // but "TW" alone is reported.
    if (tw != en) {
        out.push_back("two-language art " + where + " has " +
                      (tw ? "\"TW\" but no \"EN\"" : "\"EN\" but no \"TW\""));
    }
}

}  // namespace

std::vector<std::string> languageProblems(const plat::ArtLibrary& art, const std::string& name) {
    std::vector<std::string> out;
    if (art.has(name)) checkLanguages(art, name, art.definition(name), out, 0);
    return out;
}

std::vector<std::string> buttonProblems(const std::shared_ptr<plat::DisplayObject>& root) {
    std::vector<std::string> out;
    if (!root) return out;
    plat::walkTree(root, [&](plat::DisplayObject& node, int) {
        if (node.buttonState().has_value()) {
            auto* clip = dynamic_cast<plat::Clip*>(&node);
            // A button that is not a clip is reported too, with 0 frames.
            if (!clip || clip->totalFrames() < 4) {
                out.push_back("button " + node.name() + " (art symbol " +
                              (node.symbol().empty() ? "none" : node.symbol()) + ") has " +
                              std::to_string(clip ? clip->totalFrames() : 0) +
                              " frames, not the four looks");
            }
        }
        return true;
    });
    return out;
}

}  // namespace testing_support
