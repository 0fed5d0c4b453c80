#pragma once
#include <memory>
#include <string>

#include "platform/display/Container.h"

class FacebookFriend;
namespace plat {
class Clip;
class PictureLoad;
class Picture;
}  // namespace plat

// One row of the friends screen: name, level, wins and losses, win rate and coins, with
// the person's Facebook picture at the left edge, kept in the record once loaded.
class FriendItem : public plat::Container {
  public:
    static constexpr double ROW_HEIGHT = 100;

    explicit FriendItem(std::shared_ptr<FacebookFriend> record);
    ~FriendItem() override;
    void construct() override;

    // "WIN_LOSE_RATE: 75.00%"; 0.00% without wins.
    static std::string fnRateText(int wins, int losses);

    const std::shared_ptr<FacebookFriend>& record() const { return m_record; }
    const std::shared_ptr<plat::Clip>& art() const { return m_mcBg; }

  private:
    void fnShowPicture(const std::shared_ptr<plat::DisplayObject>& picture);

    std::shared_ptr<FacebookFriend> m_record;
    std::shared_ptr<plat::Clip> m_mcBg;
    std::shared_ptr<plat::PictureLoad> m_load;
};
