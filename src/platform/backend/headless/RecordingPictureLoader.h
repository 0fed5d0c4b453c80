#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/services/PictureLoader.h"

namespace plat {

// Pictures without pixels: every load is recorded and waits until a test completes or
// fails it by hand; the notice then comes at the next poll(). With setCompleteOnPoll every
// pending load completes at the next poll with the default size.
class RecordingPictureLoader : public PictureLoader {
  public:
    struct Pending {
        std::string url;
        PictureLoadHandlers handlers;
        bool abandoned = false;
        bool done = false;  // a notice is queued or was reported
    };

    std::shared_ptr<PictureLoad> load(const std::string& url, PictureLoadHandlers handlers,
                                      std::string& refusal) override;
    void poll() override;

    // Every address asked for, in order, the refused and abandoned ones included.
    const std::vector<std::string>& requested() const { return requested_; }
    // Addresses still waiting for a notice, oldest first.
    std::vector<std::string> pending() const;
    // The oldest waiting load of that address completes (with a picture of that size) or
    // fails at the next poll(); false when none waits.
    bool complete(const std::string& url, int width = 120, int height = 120);
    bool fail(const std::string& url, const std::string& reason = "not found");
    void setCompleteOnPoll(bool on) { completeOnPoll_ = on; }

  private:
    class Load;
    struct Notice {
        std::shared_ptr<Pending> load;
        bool ok;
        int width, height;
        std::string reason;
    };
    std::shared_ptr<Pending> oldest(const std::string& url) const;

    std::vector<std::string> requested_;
    std::vector<std::shared_ptr<Pending>> loads_;
    std::vector<Notice> notices_;
    bool completeOnPoll_ = false;
};

}  // namespace plat
