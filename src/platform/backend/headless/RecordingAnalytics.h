#pragma once
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

namespace plat {

// Analytics for tests: keeps every call in order.
class RecordingAnalytics : public AnalyticsService {
  public:
    struct Record {
        enum class Kind { ScreenView, Event } kind;
        std::string name;                     // screen views
        std::string category, action, label;  // events
    };

    bool supported() const override { return supported_; }
    void setSupported(bool s) { supported_ = s; }

    void screenView(const std::string& name) override;
    void event(const std::string& category, const std::string& action,
               const std::string& label) override;

    const std::vector<Record>& records() const { return records_; }
    std::vector<std::string> screenViews() const;
    // "category|action|label" of every event, for compact assertions.
    std::vector<std::string> events() const;
    void clear() { records_.clear(); }

  private:
    bool supported_ = true;
    std::vector<Record> records_;
};

}  // namespace plat
