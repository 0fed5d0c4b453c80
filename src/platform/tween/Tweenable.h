#pragma once
#include <string>

namespace plat {

// Something whose numeric properties the tween service can read and write by name
// ("x", "y", "alpha", "scaleX", "scaleY", "rotation", ...).
class Tweenable {
  public:
    virtual ~Tweenable() = default;
    // False when the object has no such property.
    virtual bool tweenGet(const std::string& name, double& out) const = 0;
    virtual bool tweenSet(const std::string& name, double value) = 0;
};

}  // namespace plat
