/*
 * Device names as text; note the small first letter of "iOS".
 */
#pragma once

struct EnumDevice {
    static constexpr const char* ANDROID = "ANDROID";
    static constexpr const char* IOS = "iOS";
};
