#pragma once
#include "platform/services/Application.h"

namespace plat {

// The application for tests: exit() is recorded, and the frame loop then stops.
class RecordingApplication : public Application {
  public:
    void exit() override {
        ++exitCount_;
        exited_ = true;
    }
    bool exited() const override { return exited_; }
    int exitCount() const { return exitCount_; }

  private:
    bool exited_ = false;
    int exitCount_ = 0;
};

}  // namespace plat
