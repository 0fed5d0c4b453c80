/*
 * Passes Facebook calls on to the platform's service and settles what happens on a device without
 * one. The service is looked up anew for each call, so nothing here holds on to it. Without it,
 * login reports an error and the two Graph reads hand back an empty object, so a caller that waits
 * for done still goes on; init does nothing and its ready is not called.
 */
#include "FB/FacebookConnect.h"

#include "FB/FacebookConfig.h"
#include "lib/QXZModeCheck.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/services/ShareSheet.h"

namespace {

// Null both without a platform and for a service that is not supported, so callers test a single
// pointer.
std::shared_ptr<plat::FacebookService> service() {
    auto s = plat::hasPlatform() ? plat::platform().facebook : nullptr;
    return s && s->supported() ? s : nullptr;
}

}  // namespace

FacebookConnect& FacebookConnect::instance() {
    static FacebookConnect connect;
    return connect;
}

bool FacebookConnect::isSupport() const {
    return service() != nullptr;
}

void FacebookConnect::init(std::function<void()> ready) {
    if (auto s = service())
        s->init(FacebookConfig::appID(), std::move(ready), QXZModeCheck::isDebugBuild());
}

void FacebookConnect::login(std::function<void(const plat::FacebookService::LoginOutcome&)> done) {
    if (auto s = service()) {
        s->login({"email", "public_profile", "user_friends"}, std::move(done));
        return;
    }
    // In this case done runs before login itself returns.
    plat::FacebookService::LoginOutcome none;
    none.error = "facebook unsupport!";
    if (done) done(none);
}

void FacebookConnect::reqInfo(std::function<void(const nlohmann::json&)> done) {
    if (auto s = service()) {
        s->graphGet("/me", {{"fields", "name,email,gender,age_range,birthday,picture"}},
                    std::move(done));
    } else if (done) {
        done(nlohmann::json::object());
    }
}

void FacebookConnect::reqFriends(std::function<void(const nlohmann::json&)> done) {
    if (auto s = service()) {
        s->graphGet("/me/friends", {{"fields", "id,name,picture"}}, std::move(done));
    } else if (done) {
        done(nlohmann::json::object());
    }
}

std::string FacebookConnect::accessToken() const {
    auto s = service();
    return s ? s->accessToken() : std::string();
}

bool FacebookConnect::share(const std::string& title, const std::string& text) {
    auto sheet = plat::hasPlatform() ? plat::platform().share : nullptr;
    if (!sheet) {
        plat::trace("FacebookConnect: no share sheet on this device");
        return false;
    }
    sheet->share(title, text);
    return true;
}
