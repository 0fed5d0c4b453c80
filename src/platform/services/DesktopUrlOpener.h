#pragma once
#include <sys/types.h>

#include <vector>

#include "platform/services/UrlOpener.h"

namespace plat {

// Hands an allowed address to xdg-open as one argument; no shell is involved.
class DesktopUrlOpener : public UrlOpener {
  public:
    ~DesktopUrlOpener() override;
    bool open(const std::string& url) override;

  private:
    void reap(bool wait);
    std::vector<pid_t> children_;
};

}  // namespace plat
