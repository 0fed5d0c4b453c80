/*
 * Fills a row from a friend record and then looks for a picture: the one already kept in the
 * record, or a load whose result is written back to it. The load's callbacks hold weak references,
 * so a slow download keeps neither the row nor the record alive. Text is set once in construct, so
 * later changes to the record do not reach a row already built.
 */
#include "item/FriendItem.h"

#include <cstdio>

#include "FB/FacebookConfig.h"
#include "FB/Model/FacebookFriend.h"
#include "item/RowArt.h"
#include "lib/CoinValueTransfer.h"
#include "lib/TxtLangTransfer.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/services/PictureLoader.h"

FriendItem::FriendItem(std::shared_ptr<FacebookFriend> record) : m_record(std::move(record)) {}

FriendItem::~FriendItem() {
    // The handle is empty when no load was started or when the load has ended, so this stops just
    // a load still held by the row.
    if (m_load) m_load->abandon();
}

// The early return also covers 0 wins with 0 losses, which would otherwise divide by zero. With 3
// wins and 1 loss the sum is 3 / 4 * 100, printed as 75.00. Adding in double keeps large counts
// from overflowing an int.
std::string FriendItem::fnRateText(int wins, int losses) {
    if (wins == 0) return TxtLangTransfer::WIN_LOSE_RATE() + ": 0.00%";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f",
                  static_cast<double>(wins) / (static_cast<double>(wins) + losses) * 100.0);
    return TxtLangTransfer::WIN_LOSE_RATE() + ": " + text + "%";
}

void FriendItem::construct() {
    Container::construct();
    setName("friendItem");
    m_mcBg = plat::platform().art->createAs<plat::Clip>("Poker_Friends_Item_Bg");
    m_mcBg->setName("art");
    addChild(m_mcBg);
    const FacebookFriend& f = *m_record;
    RowArt::fnSetText(m_mcBg, "txt_name", f.name);
    RowArt::fnSetText(m_mcBg, "txt_level", "LV " + std::to_string(f.level));
    RowArt::fnSetText(m_mcBg, "txt_win_lose",
                      std::to_string(f.win()) + TxtLangTransfer::WIN() + "  " +
                          std::to_string(f.lose()) + TxtLangTransfer::LOSE());
    RowArt::fnSetText(m_mcBg, "txt_rate", fnRateText(f.win(), f.lose()));
    RowArt::fnSetText(m_mcBg, "txt_coin", CoinValueTransfer::fnCoinValueTransferTS(f.coin));

    if (f.image) {
        // A picture kept in the record is used directly and ends the method, so no load is started
        // for it.
        fnShowPicture(f.image);
        return;
    }
    const std::string url = FacebookConfig::pictureURL(f.id);
    auto loader = plat::platform().pictures;
    if (url.empty() || !loader) return;
    std::weak_ptr<FriendItem> weak = self<FriendItem>();
    std::weak_ptr<FacebookFriend> person = m_record;
    plat::PictureLoadHandlers h;
    h.onComplete = [weak, person](plat::PicturePtr picture) {
        // Kept with the person, so later rows show it without loading.
        if (auto p = person.lock()) p->image = picture;
        // Checked apart from the record: a row that is gone does not stop the picture from being
        // kept, and the reverse holds too.
        if (auto row = weak.lock()) {
            row->m_load.reset();
            row->fnShowPicture(picture);
        }
    };
    h.onIOError = [weak](const std::string&) {
        if (auto row = weak.lock()) row->m_load.reset();  // simply no picture
    };
    std::string refusal;
    m_load = loader->load(url, std::move(h), refusal);
}

// Adds the given object itself, not a copy. The x passed on is minus half the width of the art,
// its left edge when the art is centred on the row's origin.
void FriendItem::fnShowPicture(const std::shared_ptr<plat::DisplayObject>& picture) {
    if (!picture) return;
    // At the left edge of the row, fitted to its height.
    RowArt::fnFitPicture(*picture, ROW_HEIGHT, -m_mcBg->width() / 2);
    picture->setVisible(true);
    addChild(picture);
}
