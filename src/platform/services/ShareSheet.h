#pragma once
#include <string>

namespace plat {

// The device's share sheet: hands a text to whatever app the player picks. The outcome is
// not reported.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual void share(const std::string& title, const std::string& text) = 0;
};

}  // namespace plat
