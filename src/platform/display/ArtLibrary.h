#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace plat {

// The symbols the game creates by name, read from art/catalogue.json. Each screen adds its
// symbols as new keys of the same object.
//
// The catalogue is one JSON object keyed by symbol name. A symbol:
//   "kind":     "clip" (default) | "button" (a clip of 4 frames labelled up, over, down,
//               dark) | "text" (a text field) | "rect" (a filled rectangle)
//   "size":     {"w": 200, "h": 80}     clips: the placeholder box, which takes taps;
//                                       no size, no box. Text and rect: their size.
//   "reg":      {"x": 100, "y": 40}     clips: where the symbol's origin lies in its box
//                                       (default 0 0, the top-left corner)
//   "frames":   4                       clips: number of frames (default 1; button 4)
//   "labels":   {"open": 2}             clips: frame labels
//   "colour":   "#3366cc"               placeholder fill; rect: its fill
//   "look":     {"shape": "coin", "fill": ["#ffe07a", "#c8901e"], "border": "#7a5410",
//                "borderWidth": 2, "icon": "diamond", "iconColour": "#ffffff",
//                "iconScale": 0.5, "iconY": 0.6,
//                "caption": {"EN": "OK", "TW": "確定"}, "ink": "#ffffff", "captionSize": 30,
//                "frames": {"2": {...}, "4-6": {...}}}
//                                       clips with a size: what the box is drawn as (see
//                                       ArtLook.h for shapes and icons); a fill of two
//                                       colours runs from top to bottom, "none" leaves
//                                       the border alone; "frames" gives
//                                       the faces of frames that look otherwise, over the
//                                       look's own keys
//   "alpha":    0                       rect: fill alpha (default 1)
//   "children": [ child, ... ]          clips: bottom first
// A child is a symbol written in place, plus:
//   "name":     "txt_msg"               required
//   "symbol":   "Poker_Btn_Back"        build that catalogue symbol here (instead of "kind")
//   "x", "y":   its position in the parent's space (origin at the parent's reg)
//   "scale":    0.5                     drawn at that scale (default 1)
//   "on":       [1, 2] or "2-4"         frames of the parent it exists on (default all)
//   "visible":  false                   hidden at start
// Text fields (of kind "text") also take:
//   "format":   {"font": "", "size": 24, "color": "#ffffff", "align": "center",
//                "bold": true, "leading": 0}
//   "text":     "initial text"
//   "multiline": true, "wrap": true, "selectable": false, "input": true, "maxChars": 14
//   ("multiline" is also read inside "format")
// Unknown keys are ignored, so art notes can live in the file.
//
// A symbol that is not in the catalogue is an ArtError "unknown art symbol: <name>".
class ArtError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ArtLibrary {
  public:
    ArtLibrary() = default;
    // Loads the file; throws ArtError naming the file when it cannot be read or parsed.
    explicit ArtLibrary(const std::string& path) { load(path); }

    // Where the catalogue is: $QUENBO_ART when set, else art/catalogue.json of the source.
    static std::string defaultPath();

    // Adds the file's symbols; a name already known is replaced.
    void load(const std::string& path);
    // The same from JSON text; origin names the text in errors.
    void loadText(const std::string& json, const std::string& origin = "catalogue");

    bool has(const std::string& name) const;
    std::vector<std::string> names() const;  // in catalogue order
    const nlohmann::ordered_json& definition(const std::string& name) const;

    // A new tree for the symbol (a Clip for clips and buttons). Throws ArtError.
    std::shared_ptr<DisplayObject> create(const std::string& name) const;
    // Every name create() was asked for, known or not, once each in the order first asked:
    // what the code really creates, for the tests to check against the catalogue.
    const std::vector<std::string>& requested() const { return requested_; }
    // The same, cast; throws ArtError when the symbol is of another kind.
    template <class T>
    std::shared_ptr<T> createAs(const std::string& name) const {
        auto obj = std::dynamic_pointer_cast<T>(create(name));
        if (!obj) throw ArtError("art symbol " + name + " is of another kind");
        return obj;
    }

    // Builds every symbol once; returns the problems found (unknown references, cycles,
    // bad values), empty when the catalogue is sound.
    std::vector<std::string> validate() const;

  private:
    std::shared_ptr<DisplayObject> build(const std::string& name, const nlohmann::ordered_json& def,
                                         std::vector<std::string>& stack) const;
    std::shared_ptr<DisplayObject> buildSymbol(const std::string& name,
                                               std::vector<std::string>& stack) const;

    nlohmann::ordered_json symbols_ = nlohmann::ordered_json::object();
    mutable std::vector<std::string> requested_;
    mutable std::set<std::string> requestedSet_;
};

}  // namespace plat
