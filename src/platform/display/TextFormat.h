#pragma once
#include <cstdint>
#include <string>

namespace plat {

enum class TextAlign { Left, Center, Right, Justify };

// How a text field draws its text. A field holds one format for all of its text.
struct TextFormat {
    std::string font;  // registered font name; empty is the platform's default font
    double size = 12;
    std::uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    TextAlign align = TextAlign::Left;
    double leading = 0;  // extra space between lines
    bool operator==(const TextFormat&) const = default;
};

}  // namespace plat
