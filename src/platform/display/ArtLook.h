#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace plat {

// What a piece of art is drawn as: the catalogue's "look" of a symbol, and of the frames
// that look otherwise. The desktop renderer draws it; headless it is only kept.
enum class ArtShape : std::uint8_t {
    RoundBox,  // the default: a box with rounded corners
    Box,
    Pill,    // ends rounded by half the height
    Circle,  // the ellipse of the box
    Ribbon,  // a banner with notched ends
    Coin,    // a circle with a rim inside
    Gem,     // a cut stone, flat on top
    Chip,    // a betting chip seen from the side: a pill with stripes
    Card,    // paper with small corners
    Bar,     // a track, its ends rounded
    Arrow,   // a triangle pointing as the icon's arrow says (down without one)
    Gear,    // a toothed wheel
    Plate,   // a rounded box with a shine along its top
    None,    // nothing: the children draw it all
};

// A sign drawn over the shape, centred in it.
enum class ArtIcon : std::uint8_t {
    None,
    Coin,
    Diamond,
    Gear,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Sparkle,
    Chest,
    Check,
    Cross,
    Clock,
    Star,
    Note,     // a music note
    Speaker,  // a loudspeaker
    Question,
};

struct ArtFace {
    ArtShape shape = ArtShape::RoundBox;
    std::uint32_t fill = 0x808080;        // top of the fill
    std::uint32_t fill2 = 0x808080;       // its bottom: the same colour for a flat fill
    bool hollow = false;                  // no fill: the border alone, a ring
    std::optional<std::uint32_t> border;  // none: a darker shade of the fill
    double borderWidth = 2;               // stage units
    ArtIcon icon = ArtIcon::None;
    std::uint32_t iconColour = 0xffffff;
    double iconScale = 0;  // the icon's side in parts of the box's smaller side; 0: a default
    double iconY = 0.5;    // its centre in parts of the box's height from the top
    // Caption by display language ("EN", "TW"); the key "" serves every language.
    std::map<std::string, std::string> caption;
    std::uint32_t ink = 0xffffff;  // the caption's colour
    double captionSize = 0;        // stage units; 0: sized from the box
    bool operator==(const ArtFace&) const = default;

    // The caption in that language, else the one for every language, else "".
    const std::string& captionIn(const std::string& language) const;
};

struct ArtLook {
    ArtFace base;
    std::map<int, ArtFace> frames;  // frames that look otherwise
    const ArtFace& at(int frame) const {
        auto it = frames.find(frame);
        return it == frames.end() ? base : it->second;
    }
};

// Names as the catalogue writes them; false (the value unchanged) for an unknown name.
bool parseArtShape(const std::string& name, ArtShape& out);
bool parseArtIcon(const std::string& name, ArtIcon& out);

}  // namespace plat
