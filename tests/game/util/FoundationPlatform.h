/*
 * Gives foundation tests a platform whose services are fakes they can script and read back. SetUp
 * fills the platform, installs it globally and sends trace lines into a vector; TearDown undoes
 * this. The fixture and the platform share the same service objects, so a test changes a fact
 * through its own pointer and the code under test sees it at once. Fixtures that override TearDown
 * need to call this one as well.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/RecordingAdsService.h"
#include "platform/backend/headless/RecordingUrlOpener.h"
#include "platform/backend/headless/ScriptedRuntimeFacts.h"
#include "platform/core/Platform.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "util/EventManager.h"

namespace foundation_test {

// A bare platform of fakes for the foundation classes; trace lines are collected.
class FoundationPlatform : public ::testing::Test {
  protected:
    void SetUp() override {
        platform_ = std::make_shared<plat::Platform>();
        storage = std::make_shared<plat::MemoryKeyValueStoreProvider>();
        facts = std::make_shared<plat::ScriptedRuntimeFacts>();
        random = std::make_shared<plat::ScriptedRandom>(std::vector<double>{0.0});
        urls = std::make_shared<plat::RecordingUrlOpener>();
        ads = std::make_shared<plat::RecordingAdsService>();
        platform_->storage = storage;
        platform_->facts = facts;
        platform_->random = random;
        platform_->urls = urls;
        platform_->ads = ads;
        // The settings are loaded from the source tree's file, so tests see real values there,
        // unlike the faked services.
        platform_->settings = plat::Settings::load(plat::Settings::sourceTreeFile());
        plat::installPlatform(platform_);
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        plat::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }

    void TearDown() override {
        // The event manager is a singleton that outlives the test. It is emptied first, while the
        // platform is still installed.
        EventManager::instance().destroy();
        plat::setTraceSink(nullptr);
        plat::uninstallPlatform();
    }

    // Matches a part of a line, so tests need not repeat the whole trace text.
    bool traced(const std::string& part) const {
        for (const auto& t : traces)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    // Tests may swap or reset a service in here. The typed pointers below keep the original fakes
    // alive, so they can still be inspected or put back.
    std::shared_ptr<plat::Platform> platform_;
    std::shared_ptr<plat::MemoryKeyValueStoreProvider> storage;
    std::shared_ptr<plat::ScriptedRuntimeFacts> facts;
    std::shared_ptr<plat::ScriptedRandom> random;
    std::shared_ptr<plat::RecordingUrlOpener> urls;
    std::shared_ptr<plat::RecordingAdsService> ads;
    std::vector<std::string> traces;
};

}  // namespace foundation_test
