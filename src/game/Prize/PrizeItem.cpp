/*
 * Builds one row of the prize list from library art. The constructor just stores the values;
 * construct() creates the art and writes the texts into its named fields, so art() is null before
 * that.
 */
#include "Prize/PrizeItem.h"

#include <cctype>

#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

namespace {

// "yyyy-MM-dd HH:mm:ss", as the date helper writes local times.
bool isLocalDate(const std::string& s) {
    // A 'd' stands for any digit and other characters for themselves; ranges are not checked, so a
    // month of 99 passes.
    static const std::string shape = "dddd-dd-dd dd:dd:dd";
    if (s.size() != shape.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The cast matters because isdigit is undefined for negative char values, which UTF-8
        // bytes can be.
        const bool digit = std::isdigit(static_cast<unsigned char>(s[i])) != 0;
        if (shape[i] == 'd' ? !digit : s[i] != shape[i]) return false;
    }
    return true;
}

void setText(const std::shared_ptr<plat::Clip>& art, const char* name, const std::string& text) {
    if (auto field = art->getChildByNameAs<plat::TextField>(name)) field->setText(text);
}

}  // namespace

PrizeItem::PrizeItem(std::int64_t id, std::string create_date, std::int32_t item_id,
                     std::int32_t amount, std::string friendName)
    : m_nId(id),
      m_strDate(std::move(create_date)),
      m_nKind(item_id),
      m_nAmount(amount),
      m_strFriend(std::move(friendName)) {}

std::string PrizeItem::fnTimeText(const std::string& localDate) {
    // Position 5 is just past the year and its hyphen, so 14 of the 19 characters remain.
    return "時間:" + (isLocalDate(localDate) ? localDate.substr(5) : localDate);
}

void PrizeItem::construct() {
    Container::construct();
    setName("prize_" + std::to_string(m_nId));
    setMouseEnabled(false);
    setMouseChildren(false);
    m_mc = plat::platform().art->createAs<plat::Clip>("Poker_Prize_Item");
    m_mc->setName("art");
    addChild(m_mc);
    // Follows the id's parity, not the row's place, so neighbouring rows can look alike.
    if (auto base = m_mc->getChildByName("base")) base->setVisible(m_nId % 2 != 0);
    setText(m_mc, "txt_time", fnTimeText(m_strDate));
    // Other kinds keep whatever type and message text the art holds.
    if (m_nKind == 0 || m_nKind == 1) setText(m_mc, "txt_type", "物品:金幣");
    setText(m_mc, "txt_amount", "數量:" + std::to_string(m_nAmount));
    if (m_nKind == 0) {
        setText(m_mc, "txt_msg", "說明:FB好友" + m_strFriend + "登入遊戲為您帶來了金幣獎勵");
    } else if (m_nKind == 1) {
        setText(m_mc, "txt_msg", "說明:Quenbo系統金幣獎勵");
    }
}
