#pragma once
#include <deque>

#include "platform/facts/RuntimeFacts.h"

namespace plat {

// Facts that a test sets field by field. Random bytes come from `randomQueue` first, then
// from a counter, so every run gives the same bytes.
class ScriptedRuntimeFacts : public RuntimeFacts {
  public:
    std::string languageCode = "en";
    std::string manufacturerText = "Headless Linux";
    bool debugger = false;
    bool development = false;
    std::string version = "1.0.0";
    std::uint64_t memory = 0;
    std::int64_t nowMs = 0;
    std::deque<std::uint8_t> randomQueue;

    std::string language() const override { return languageCode; }
    std::string manufacturer() const override { return manufacturerText; }
    bool debuggerAttached() const override { return debugger; }
    bool developmentBuild() const override { return development; }
    std::string appVersion() const override { return version; }
    std::uint64_t memoryInUse() const override { return memory; }
    std::int64_t nowEpochMs() const override { return nowMs; }
    std::vector<std::uint8_t> randomBytes(std::size_t count) override {
        std::vector<std::uint8_t> out;
        for (std::size_t i = 0; i < count; ++i) {
            if (!randomQueue.empty()) {
                out.push_back(randomQueue.front());
                randomQueue.pop_front();
            } else {
                out.push_back(counter_++);
            }
        }
        return out;
    }

  private:
    std::uint8_t counter_ = 0;
};

}  // namespace plat
