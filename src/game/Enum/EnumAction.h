#pragma once

// The betting action words.
struct EnumAction {
    static constexpr const char* RAISE = "raise";
    static constexpr const char* CALL = "call";
    static constexpr const char* FOLD = "fold";
};
