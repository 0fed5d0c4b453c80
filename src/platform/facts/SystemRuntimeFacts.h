#pragma once
#include <optional>

#include "platform/facts/RuntimeFacts.h"

namespace plat {

class Settings;

// The facts of this process on a desktop system.
class SystemRuntimeFacts : public RuntimeFacts {
  public:
    struct Options {
        // Takes the place of the build's default when set (the "DEV_BUILD" setting).
        std::optional<bool> developmentBuild;
        // Takes the place of the locale's language when not empty.
        std::string language;
    };

    SystemRuntimeFacts() = default;
    explicit SystemRuntimeFacts(Options options) : options_(std::move(options)) {}

    std::string language() const override;
    std::string manufacturer() const override;
    bool debuggerAttached() const override;
    bool developmentBuild() const override;
    std::string appVersion() const override;
    std::uint64_t memoryInUse() const override;
    std::int64_t nowEpochMs() const override;
    std::vector<std::uint8_t> randomBytes(std::size_t count) override;

    void setDevelopmentBuild(std::optional<bool> value) { options_.developmentBuild = value; }

    // "DEV_BUILD" when it is a flag, "LANGUAGE" when it is not empty.
    static Options optionsFrom(const Settings& settings);

    // A POSIX locale name ("zh_TW.UTF-8") as the game's language code ("zh-TW").
    static std::string languageOfLocale(const std::string& locale);

  private:
    Options options_;
};

}  // namespace plat
