/*
 * Answers platform questions by searching the manufacturer text on each call, and debug questions
 * through QXZModeCheck. The constructor and getInstance() share one static slot.
 */
#include "util/DeviceUtil.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "lib/QXZModeCheck.h"
#include "platform/core/Platform.h"
#include "platform/facts/RuntimeFacts.h"

namespace {
std::unique_ptr<DeviceUtil>& instanceSlot() {
    static std::unique_ptr<DeviceUtil> instance;
    return instance;
}

std::string manufacturer() {
    // Without a platform or its facts the text is empty, so the iOS, Android and device questions
    // all answer false.
    if (!plat::hasPlatform() || !plat::platform().facts) return "";
    return plat::platform().facts->manufacturer();
}
}  // namespace

DeviceUtil::DeviceUtil() {
    if (instanceSlot()) throw std::logic_error(SINGLETON_ERROR);
}

DeviceUtil& DeviceUtil::getInstance() {
    auto& slot = instanceSlot();
    // The slot is still empty while the constructor runs, so its check passes here.
    if (!slot) slot = std::make_unique<DeviceUtil>();
    return *slot;
}

bool DeviceUtil::isOnIOS() const {
    return manufacturer().find("iOS") != std::string::npos;
}
bool DeviceUtil::isOnAndroid() const {
    return manufacturer().find("Android") != std::string::npos;
}
bool DeviceUtil::isOnDevice() const {
    return isOnIOS() || isOnAndroid();
}
bool DeviceUtil::isDebugPlayer() const {
    return QXZModeCheck::isDebugPlayer();
}
bool DeviceUtil::isDebugBuild() const {
    return QXZModeCheck::isDebugBuild();
}
