/*
 * Fills a ranking row from its record and adds a picture, either the image the record already
 * carries or one loaded by Facebook id. The texts are set at once; a loaded picture arrives later
 * by callback, and a row whose load fails simply stays without one. m_load holds the running
 * request: both callbacks clear it, and the destructor abandons what is still pending.
 */
#include "item/RankItem.h"

#include <cmath>

#include "FB/FacebookConfig.h"
#include "item/RowArt.h"
#include "lib/CoinValueTransfer.h"
#include "model/CoinRankInfo.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/services/PictureLoader.h"

const char* const RankItem::OBSCENE_NAME = "幹你娘";

RankItem::RankItem(std::shared_ptr<CoinRankInfo> record, bool self)
    : m_record(std::move(record)), m_bSelf(self) {}

RankItem::~RankItem() {
    if (m_load) m_load->abandon();
}

std::string RankItem::fnNameText(const std::optional<std::string>& name) {
    if (!name || name->empty()) return {};
    if (*name == OBSCENE_NAME) return "不雅ID";
    return *name;
}

void RankItem::construct() {
    Container::construct();
    setName(m_bSelf ? "selfRow" : "rankItem");
    m_mcBg = plat::platform().art->createAs<plat::Clip>("Poker_Rank_Item_Bg");
    m_mcBg->setName("art");
    addChild(m_mcBg);
    const CoinRankInfo& r = *m_record;
    if (auto mark = m_mcBg->getChildByName("self")) mark->setVisible(m_bSelf);
    // Rank 0 stands for no place and shows as a dash.
    RowArt::fnSetText(m_mcBg, "txt_rank", r.rank != 0 ? std::to_string(r.rank) : "-");
    RowArt::fnSetText(m_mcBg, "txt_name", fnNameText(r.name));
    // Zero and NaN both leave the coin field blank.
    const bool coins = !std::isnan(r.coin) && r.coin != 0;
    RowArt::fnSetText(m_mcBg, "txt_coin",
                      coins ? CoinValueTransfer::fnCoinValueTransferTS(r.coin) : "");

    if (r.image) {
        fnShowPicture(r.image);
        return;
    }
    const std::string url = FacebookConfig::pictureURL(r.fb_id);
    auto loader = plat::platform().pictures;
    if (url.empty() || !loader) return;
    // The handlers hold the row weakly, so a pending load can't keep a removed row alive; a late
    // answer finds nothing to lock and is dropped.
    std::weak_ptr<RankItem> weak = self<RankItem>();
    plat::PictureLoadHandlers h;
    h.onComplete = [weak](plat::PicturePtr picture) {
        if (auto row = weak.lock()) {
            row->m_load.reset();
            row->fnShowPicture(picture);
        }
    };
    h.onIOError = [weak](const std::string&) {
        if (auto row = weak.lock()) row->m_load.reset();
    };
    std::string refusal;
    m_load = loader->load(url, std::move(h), refusal);
}

void RankItem::fnShowPicture(const std::shared_ptr<plat::DisplayObject>& picture) {
    if (!picture) return;
    // The picture starts half the background's width left of the row's origin: a width of 600
    // gives x = -300.
    RowArt::fnFitPicture(*picture, ROW_HEIGHT, -m_mcBg->width() / 2);
    addChild(picture);
}
