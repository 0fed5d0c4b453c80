/*
 * Gives each presentation test a fresh platform of recording and in-memory services and removes it
 * afterwards. SetUp fills the platform, installs it and then resets the sound and music players;
 * TearDown resets them again before it uninstalls the platform. Tests read what happened from the
 * protected members and move timers and tweens with advanceMs(). A fixture that overrides SetUp or
 * TearDown has to call the one here as well.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "handler/QXZMusicHandler.h"
#include "handler/QXZSoundHandler.h"
#include "platform/backend/headless/HeadlessFontRegistry.h"
#include "platform/backend/headless/RecordingSound.h"
#include "platform/core/Platform.h"
#include "platform/core/RandomSource.h"
#include "platform/core/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenService.h"

namespace presentation_test {

// Answers the values it was given, in order, then 0.
class ScriptedRandom : public plat::RandomSource {
  public:
    // The index stops at the end of the list, so values appended after it ran out are still handed
    // out next.
    double next() override { return i_ < values.size() ? values[i_++] : 0.0; }
    std::vector<double> values;

  private:
    std::size_t i_ = 0;
};

// A platform of recording fakes for the presentation services, and fresh players.
class PresentationPlatform : public ::testing::Test {
  protected:
    void SetUp() override {
        platform_ = std::make_shared<plat::Platform>();
        sound = std::make_shared<plat::RecordingSound>();
        fonts = std::make_shared<plat::HeadlessFontRegistry>();
        random = std::make_shared<ScriptedRandom>();
        storage = std::make_shared<plat::MemoryKeyValueStoreProvider>();
        scheduler = std::make_shared<plat::Scheduler>();
        tweens = std::make_shared<plat::TweenService>();
        // Tweens run on the scheduler's virtual time. The clock holds a raw pointer, which works
        // because `tweens` is declared after `scheduler` and so is released first.
        tweens->setClock([s = scheduler.get()] { return s->nowMs(); });
        platform_->scheduler = scheduler;
        platform_->tweens = tweens;
        platform_->sound = sound;
        platform_->fonts = fonts;
        platform_->random = random;
        platform_->storage = storage;
        art = std::make_shared<plat::ArtLibrary>(plat::ArtLibrary::defaultPath());
        platform_->art = art;
        plat::installPlatform(platform_);
        plat::setTraceSink([this](const std::string& line) { traces.push_back(line); });
        // The players keep their state outside the fixture, so what an earlier test left is
        // dropped here.
        QXZSoundHandler::fnResetForTest();
        QXZMusicHandler::fnResetForTest();
    }

    void TearDown() override {
        QXZSoundHandler::fnResetForTest();
        QXZMusicHandler::fnResetForTest();
        tweens->killAll();
        scheduler->clear();
        // The sink writes into this fixture's `traces`, so it must be gone before the fixture is.
        plat::setTraceSink(nullptr);
        plat::uninstallPlatform();
    }

    // Moves virtual time on: timers fire, then tweens step, as in a frame.
    void advanceMs(std::int64_t ms) {
        // Steps are at most 16 ms and the last one is cut to land on the end: 40 ms runs as 16, 32
        // and 40. Zero or a negative amount does nothing.
        const std::int64_t end = scheduler->nowMs() + ms;
        while (scheduler->nowMs() < end) {
            const std::int64_t next = std::min(end, scheduler->nowMs() + 16);
            scheduler->advanceTo(next);
            tweens->step(next);
        }
    }

    std::shared_ptr<plat::RecordingSound> sound;
    std::shared_ptr<plat::HeadlessFontRegistry> fonts;
    std::shared_ptr<ScriptedRandom> random;
    std::shared_ptr<plat::MemoryKeyValueStoreProvider> storage;
    std::shared_ptr<plat::Scheduler> scheduler;
    std::shared_ptr<plat::ArtLibrary> art;
    std::shared_ptr<plat::TweenService> tweens;
    std::vector<std::string> traces;

  private:
    std::shared_ptr<plat::Platform> platform_;
};

}  // namespace presentation_test
