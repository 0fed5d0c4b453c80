#pragma once
#include <functional>
#include <string>

#include "platform/services/AnalyticsService.h"
#include "platform/services/Application.h"
#include "platform/services/ShareSheet.h"

namespace plat {

// The desktop has no analytics service of its own: it says it is there and writes every
// report as a trace line, so that the game's reports can be followed while playing.
class TracedAnalytics : public AnalyticsService {
  public:
    bool supported() const override { return true; }
    void screenView(const std::string& name) override;
    void event(const std::string& category, const std::string& action,
               const std::string& label) override;
};

// The desktop has no share sheet: a share is written as a trace line.
class TracedShareSheet : public ShareSheet {
  public:
    void share(const std::string& title, const std::string& text) override;
};

// The running client: exit() ends the frame loop; the backend then closes the window.
class DesktopApplication : public Application {
  public:
    void exit() override;
    bool exited() const override { return exited_; }
    // Called once, on the first exit().
    void setOnExit(std::function<void()> f) { onExit_ = std::move(f); }

  private:
    bool exited_ = false;
    std::function<void()> onExit_;
};

}  // namespace plat
