#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace plat {

// A loaded picture on the display tree, drawn at its own size from (0, 0). The pixels are
// 8-bit RGBA, row by row; a backend without pixels (headless) leaves them empty and keeps
// only the size.
class Picture : public DisplayObject {
  public:
    Picture(std::string url, int pixelWidth, int pixelHeight,
            std::shared_ptr<const std::vector<std::uint8_t>> rgba = nullptr)
        : url_(std::move(url)), w_(pixelWidth), h_(pixelHeight), rgba_(std::move(rgba)) {}

    const char* kind() const override { return "Picture"; }

    const std::string& url() const { return url_; }
    int pixelWidth() const { return w_; }
    int pixelHeight() const { return h_; }
    // Empty when the backend keeps no pixels.
    const std::shared_ptr<const std::vector<std::uint8_t>>& rgba() const { return rgba_; }

    Rectangle contentBounds() const override {
        return {0, 0, static_cast<double>(w_), static_cast<double>(h_)};
    }

  private:
    std::string url_;
    int w_, h_;
    std::shared_ptr<const std::vector<std::uint8_t>> rgba_;
};

using PicturePtr = std::shared_ptr<Picture>;

// One picture load in flight.
class PictureLoad {
  public:
    virtual ~PictureLoad() = default;
    // Nothing is reported after this. Safe at any time, also from the load's own handlers.
    virtual void abandon() = 0;
};

struct PictureLoadHandlers {
    // A new display object for every load, not yet on any parent.
    std::function<void(PicturePtr)> onComplete;
    // No picture: unreachable, an HTTP status other than 200, or bytes that are no image.
    std::function<void(const std::string& reason)> onIOError;
};

// Pictures by address (http or https), for the social screens' profile pictures.
// Exactly one notice follows each load unless it is abandoned, on a later frame (step 3),
// never inside load(); the handlers are held until then.
class PictureLoader {
  public:
    virtual ~PictureLoader() = default;
    // Null when the load can't be started (a malformed or unsupported address); nothing is
    // reported for it then, and refusal says why.
    virtual std::shared_ptr<PictureLoad> load(const std::string& url, PictureLoadHandlers handlers,
                                              std::string& refusal) = 0;
    // Frame step 3: reports what has finished.
    virtual void poll() = 0;
};

}  // namespace plat
