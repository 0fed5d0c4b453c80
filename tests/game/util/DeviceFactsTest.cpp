/*
 * Checks the facts about device, build and version, and the identifiers made from random bytes.
 * Most of the tests change the scripted facts of the shared fixture and then ask the singletons or
 * static helpers, which must answer from the facts as they stand at that moment. The test of real
 * randomness installs a platform of its own instead. Static assertions add a check at compile time
 * that the single instances can't be built from outside.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/util/FoundationPlatform.h"
#include "lib/QXZModeCheck.h"
#include "lib/VersionNumber.h"
#include "platform/facts/SystemRuntimeFacts.h"
#include "util/AdmobController.h"
#include "util/DeviceUtil.h"
#include "util/LocalSaver.h"
#include "util/UUID.h"

namespace {

using foundation_test::FoundationPlatform;

class DeviceFacts : public FoundationPlatform {};

TEST_F(DeviceFacts, DeviceIsReadFromTheManufacturerText) {
    struct Case {
        const char* manufacturer;
        bool ios, android;
    } cases[] = {
        {"Adobe iOS", true, false},       {"Android Linux", false, true},
        {"Headless Linux", false, false}, {"", false, false},
        {"ios lower case", false, false},
    };
    // One instance serves the whole table while the text changes under it, so an answer cached
    // from an earlier row would fail the next one. The match respects case: "ios lower case"
    // counts as no device.
    auto& device = DeviceUtil::getInstance();
    for (const auto& c : cases) {
        facts->manufacturerText = c.manufacturer;
        EXPECT_EQ(device.isOnIOS(), c.ios) << c.manufacturer;
        EXPECT_EQ(device.isOnAndroid(), c.android) << c.manufacturer;
        EXPECT_EQ(device.isOnDevice(), c.ios || c.android) << c.manufacturer;
    }
}

TEST_F(DeviceFacts, SecondConstructionIsRefused) {
    // The instance has to exist first, because it is the second construction that must throw. An
    // exception of another type would escape the catch and fail the test.
    DeviceUtil::getInstance();
    try {
        DeviceUtil another;
        FAIL() << "constructed a second instance";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "This is a singleton, use getInstance(), do not call the constructor "
                     "directly.");
    }
    EXPECT_EQ(&DeviceUtil::getInstance(), &DeviceUtil::getInstance());
}

// Compile-time: the single instances can't be built outside their class, not even from
// "{}" standing for their private token.
template <class T>
concept BuildableFromEmptyBraces = requires {
    T({});
};
// The concept holds if T({}) compiles, so its negation breaks the build as soon as a constructor
// becomes reachable with empty braces.
static_assert(!BuildableFromEmptyBraces<LocalSaver>);
static_assert(!BuildableFromEmptyBraces<UUID>);
static_assert(!BuildableFromEmptyBraces<AdmobController>);

TEST_F(DeviceFacts, DevelopmentBuildOnIOSIsBoth) {
    facts->manufacturerText = "Adobe iOS";
    facts->development = true;
    EXPECT_TRUE(QXZModeCheck::isDebugBuild());
    EXPECT_FALSE(QXZModeCheck::isReleaseBuild());
    EXPECT_TRUE(DeviceUtil::getInstance().isDebugBuild());
    EXPECT_TRUE(DeviceUtil::getInstance().isOnIOS());
    facts->development = false;
    EXPECT_TRUE(QXZModeCheck::isReleaseBuild());
    // The development flag is already off here, so the debugger fact alone has to make this a
    // debug player.
    facts->debugger = true;
    EXPECT_TRUE(QXZModeCheck::isDebugPlayer());
    EXPECT_TRUE(DeviceUtil::getInstance().isDebugPlayer());
}

TEST_F(DeviceFacts, IdentifierIsEightRandomBytesInUpperCaseHex) {
    // Sixteen bytes are queued for two identifiers of eight bytes each, taken in order. Bytes
    // below 0x10 keep their leading zero: 0x0f becomes "0F", so the length stays at 16.
    facts->randomQueue = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef,
                          0x00, 0x0f, 0xf0, 0xff, 0x10, 0x9a, 0xa9, 0x01};
    EXPECT_EQ(UUID::instance().gen(), "0123456789ABCDEF");
    EXPECT_EQ(UUID::instance().gen(), "000FF0FF109AA901");
    // The identifier must not show up in the trace lines.
    EXPECT_FALSE(traced("0123456789ABCDEF"));
}

TEST(SystemRandomIdentifier, TwoIdentifiersDiffer) {
    // Not the time-and-memory recipe: identifiers made at once on one device differ.
    auto platform = std::make_shared<plat::Platform>();
    // Real system facts replace the scripted ones, because a scripted queue could not show that
    // the bytes differ. With no fixture here, the test has to install and uninstall the platform
    // itself.
    platform->facts = std::make_shared<plat::SystemRuntimeFacts>();
    plat::installPlatform(platform);
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        std::string id = UUID::instance().gen();
        EXPECT_EQ(id.size(), 16u);
        EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos) << id;
        seen.insert(id);
    }
    // A set drops duplicates, so 20 entries mean that no two of the 20 identifiers were equal.
    EXPECT_EQ(seen.size(), 20u);
    plat::uninstallPlatform();
}

TEST_F(DeviceFacts, VersionWeights) {
    // The weight is 100 * first + 10 * second + third. Parts don't wrap at ten: "1.10.0" gives 100
    // + 100 + 0 = 200, the same as "2.0.0". A missing part or one that isn't a plain number counts
    // as 0, so "1.2a.3" gives 103, and a fourth part is ignored.
    EXPECT_EQ(VersionNumber::fnGetVersionWeights(1, 2, 3), 123);
    struct Case {
        const char* text;
        int32_t weight;
    } cases[] = {
        {"1.0.3", 103}, {"2.1", 210},  {"1.10.0", 200},  {"2.0.0", 200},  {"3", 300},
        {"", 0},        {"x.2.y", 20}, {"1.2.3.4", 123}, {"1.2a.3", 103}, {"..7", 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VersionNumber::fnGetVersionWeights(c.text), c.weight) << c.text;
    }
    facts->version = "1.0.3";
    EXPECT_EQ(VersionNumber::fnGetVersionNumber(), "1.0.3");
}

}  // namespace
