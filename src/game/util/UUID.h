#pragma once
#include <string>

// Maker of the device's account identifier. One instance, made on first use.
class UUID {
    // Explicit, so that only the class can make one: outside code can't write "{}".
    struct Token {
        explicit Token() = default;
    };

  public:
    explicit UUID(Token) {}
    static UUID& instance();

    // 16 upper-case hexadecimal digits from 8 bytes of the system's random source.
    std::string gen();
};
