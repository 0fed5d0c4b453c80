#pragma once

// Facts of the device, from the runtime's manufacturer text. One instance, made by
// getInstance(); constructing another one throws.
class DeviceUtil {
  public:
    static constexpr const char* SINGLETON_ERROR =
        "This is a singleton, use getInstance(), do not call the constructor directly.";

    // Throws std::logic_error(SINGLETON_ERROR) once getInstance() has made the instance.
    DeviceUtil();
    DeviceUtil(const DeviceUtil&) = delete;
    DeviceUtil& operator=(const DeviceUtil&) = delete;
    static DeviceUtil& getInstance();

    bool isOnIOS() const;      // the manufacturer text holds "iOS"
    bool isOnAndroid() const;  // it holds "Android"
    bool isOnDevice() const;   // either
    bool isDebugPlayer() const;
    bool isDebugBuild() const;
};
