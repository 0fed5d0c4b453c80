#pragma once
#include <string>

namespace plat {

// The analytics tracker: screen views and a few named events. A platform without one says
// so through supported() and takes the calls without effect.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    virtual bool supported() const = 0;
    virtual void screenView(const std::string& name) = 0;
    virtual void event(const std::string& category, const std::string& action,
                       const std::string& label = std::string()) = 0;
};

}  // namespace plat
