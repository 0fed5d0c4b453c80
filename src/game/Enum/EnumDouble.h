#pragma once
#include <array>
#include <cstdint>

// The seven double-up options by number, with the art children that stand for them.
class EnumDouble {
  public:
    EnumDouble() = delete;

    static constexpr int32_t JOKER = 1;
    static constexpr int32_t BLACK = 2;
    static constexpr int32_t RED = 3;
    static constexpr int32_t SPADE = 4;
    static constexpr int32_t HEART = 5;
    static constexpr int32_t DIAMOND = 6;
    static constexpr int32_t CLUB = 7;
    static constexpr int32_t COUNT = 7;

    // Index option - 1.
    static constexpr std::array<const char*, COUNT> BUTTONS = {"joker", "black",   "red", "spade",
                                                               "heart", "diamond", "club"};
    static constexpr std::array<const char*, COUNT> LABELS = {
        "txt_joker", "txt_black", "txt_red", "txt_spade", "txt_heart", "txt_diamond", "txt_club"};
};
