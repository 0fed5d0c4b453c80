#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ShareSheet.h"

namespace plat {

// Keeps every share: title and text.
class RecordingShareSheet : public ShareSheet {
  public:
    void share(const std::string& title, const std::string& text) override {
        shares.emplace_back(title, text);
    }
    std::vector<std::pair<std::string, std::string>> shares;
};

}  // namespace plat
