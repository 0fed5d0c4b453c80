#pragma once
#include <vector>

#include "platform/services/UrlOpener.h"

namespace plat {

// Keeps every address it is asked to open; refuses what the real openers refuse.
class RecordingUrlOpener : public UrlOpener {
  public:
    bool open(const std::string& url) override {
        if (!isAllowed(url)) {
            refused.push_back(url);
            return false;
        }
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
    std::vector<std::string> refused;
};

}  // namespace plat
