/*
 * Language codes as text, with a separate shorter set for the server; "zh-hk" alone has a
 * lower-case region.
 */
#pragma once

struct EnumLang {
    static constexpr const char* EN = "en";
    static constexpr const char* TW = "zh-TW";
    static constexpr const char* CH = "zh-CN";
    static constexpr const char* HK = "zh-hk";
    static constexpr const char* SERVER_EN = "en";
    static constexpr const char* SERVER_TW = "tw";
};
