#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// What the game asks about the device, the build and the running process. One interface
// so that tests can script every answer.
class RuntimeFacts {
  public:
    virtual ~RuntimeFacts() = default;

    // The device's language code: "en", "zh-TW", "zh-CN", "zh-hk", "fr", ...
    virtual std::string language() const = 0;
    // Who made the runtime: holds "Android" on Android, "iOS" on iOS, neither elsewhere.
    virtual std::string manufacturer() const = 0;
    virtual bool debuggerAttached() const = 0;
    virtual bool developmentBuild() const = 0;
    // Three numbers joined by dots, from the build.
    virtual std::string appVersion() const = 0;
    virtual std::uint64_t memoryInUse() const = 0;
    // Milliseconds since 1970-01-01 UTC.
    virtual std::int64_t nowEpochMs() const = 0;
    // Bytes from the operating system's random source.
    virtual std::vector<std::uint8_t> randomBytes(std::size_t count) = 0;
};

}  // namespace plat
