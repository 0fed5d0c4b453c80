#pragma once
#include <string>

// Server base addresses; settings, read by nobody.
struct EnumURL {
    static std::string SERVER_PRODUCTION_URL;
    static std::string SERVER_STAGING_URL;
    static std::string SERVER_DEVELOP_URL;
};
