#pragma once

// Development or release build, asked of the runtime on every call.
class QXZModeCheck {
  public:
    QXZModeCheck() = delete;
    static bool isDebugBuild();
    static bool isReleaseBuild();
    static bool isDebugPlayer();  // a debugger is attached
};
