/*
 * Names of the game's sections as text. Each value repeats its constant's name letter for letter,
 * so a rename has to change both sides to keep them equal.
 */
#pragma once

struct EnumSection {
    static constexpr const char* SECTION_OPENING = "SECTION_OPENING";
    static constexpr const char* SECTION_MENU = "SECTION_MENU";
    static constexpr const char* SECTION_FRIENDS = "SECTION_FRIENDS";
    static constexpr const char* SECTION_RANK = "SECTION_RANK";
    static constexpr const char* SECTION_SKILL = "SECTION_SKILL";
    static constexpr const char* SECTION_LOBBY = "SECTION_LOBBY";
    static constexpr const char* SECTION_CONNECTING = "SECTION_CONNECTING";
    static constexpr const char* SECTION_BATTLE = "SECTION_BATTLE";
};
