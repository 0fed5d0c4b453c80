#include "lib/QXZModeCheck.h"

#include "platform/core/Platform.h"
#include "platform/facts/RuntimeFacts.h"

namespace {
plat::RuntimeFacts* facts() {
    return plat::hasPlatform() ? plat::platform().facts.get() : nullptr;
}
}  // namespace

// The build says what it is (compile definition, "DEV_BUILD" setting); a stack trace's
// line numbers would only say how it was compiled.
bool QXZModeCheck::isDebugBuild() {
    auto* f = facts();
    return f && f->developmentBuild();
}

bool QXZModeCheck::isReleaseBuild() {
    return !isDebugBuild();
}

bool QXZModeCheck::isDebugPlayer() {
    auto* f = facts();
    return f && f->debuggerAttached();
}
