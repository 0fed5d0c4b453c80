#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/PictureLoader.h"

namespace plat {

class HttpClient;

// Pictures by HTTP GET through the platform's transport, decoded with SDL2_image (PNG, JPEG,
// GIF, ...) into RGBA pixels. The notice comes when the transport reports the load, in frame
// step 3.
class SdlPictureLoader : public PictureLoader {
  public:
    // The transport; null reads platform().http at each load.
    explicit SdlPictureLoader(std::shared_ptr<HttpClient> http = nullptr);

    std::shared_ptr<PictureLoad> load(const std::string& url, PictureLoadHandlers handlers,
                                      std::string& refusal) override;
    void poll() override {}  // the transport reports

    // Decodes image bytes; false with a reason when they hold no image SDL2_image reads.
    static bool decode(const std::string& bytes, int& width, int& height,
                       std::vector<std::uint8_t>& rgba, std::string& reason);

  private:
    std::shared_ptr<HttpClient> http_;
};

}  // namespace plat
