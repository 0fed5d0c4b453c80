#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Container.h"

class CoinRankInfo;
namespace plat {
class Clip;
class PictureLoad;
}  // namespace plat

// One row of the money ranking: place, name and coins, with the entry's Facebook picture,
// loaded anew on every showing. The player's own row carries its mark.
class RankItem : public plat::Container {
  public:
    static constexpr double ROW_HEIGHT = 100;
    // A name shown as "不雅ID" instead, compared as a whole.
    static const char* const OBSCENE_NAME;

    explicit RankItem(std::shared_ptr<CoinRankInfo> record, bool self = false);
    ~RankItem() override;
    void construct() override;

    static std::string fnNameText(const std::optional<std::string>& name);

    const std::shared_ptr<CoinRankInfo>& record() const { return m_record; }
    const std::shared_ptr<plat::Clip>& art() const { return m_mcBg; }

  private:
    void fnShowPicture(const std::shared_ptr<plat::DisplayObject>& picture);

    std::shared_ptr<CoinRankInfo> m_record;
    bool m_bSelf;
    std::shared_ptr<plat::Clip> m_mcBg;
    std::shared_ptr<plat::PictureLoad> m_load;
};
