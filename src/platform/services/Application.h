#pragma once

namespace plat {

// The running application. After exit() the frame loop runs no further frame.
class Application {
  public:
    virtual ~Application() = default;
    virtual void exit() = 0;
    virtual bool exited() const = 0;
};

}  // namespace plat
