#pragma once
#include <string>

// Server base addresses, read by nobody: production is SERVER_URL, the others settings.
struct EnumURL {
    static std::string SERVER_PRODUCTION_URL;
    static std::string SERVER_STAGING_URL;
    static std::string SERVER_DEVELOP_URL;
};
