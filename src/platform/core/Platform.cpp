#include "platform/core/Platform.h"

namespace plat {

namespace {
std::shared_ptr<Platform>& slot() {
    static std::shared_ptr<Platform> p;
    return p;
}
}  // namespace

Platform& platform() {
    if (!slot()) throw std::logic_error("no platform installed");
    return *slot();
}
bool hasPlatform() {
    return static_cast<bool>(slot());
}
void installPlatform(std::shared_ptr<Platform> p) {
    slot() = std::move(p);
}
void uninstallPlatform() {
    slot().reset();
}

}  // namespace plat
