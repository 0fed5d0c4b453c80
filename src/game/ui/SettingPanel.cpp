/*
 * Builds a gear button and a hidden sheet with the sound switches, the help and an entry for prize
 * codes. The gear toggles the sheet and clears the entry. OK checks the code's length, sends it
 * with the player's token and raises m_bDrawing, which both reply handlers lower, so one request
 * runs at a time. A successful reply writes the new balances into the player and hands the prize
 * to the gift panel; known refusals become a message in the sheet.
 */
#include "ui/SettingPanel.h"

#include <cmath>

#include "GameConfig.h"
#include "Protocol.h"
#include "SessionManager.h"
#include "base/ZoButtonState.h"
#include "base/ZoDisableTextField.h"
#include "handler/QXZSoundHandler.h"
#include "lib/net/NetEvent.h"
#include "model/PlayerInfo.h"
#include "model/SNPrize.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/GiftPanel.h"
#include "ui/HelpPanel.h"
#include "ui/SoundPanel.h"
#include "util/SessionToken.h"

namespace {
// Fixed Chinese texts in both display languages.
constexpr const char* kNeed18 = "請輸入英數字共18個組合之序號";
constexpr const char* kRedeemed = "領獎成功";
constexpr const char* kNoSuchCode = "序號輸入錯誤";
constexpr const char* kClaimed = "此序號已被領過";
constexpr const char* kExpired = "此序號已過期";
constexpr const char* kUsedUp = "超過可領獎次數";
}  // namespace

void SettingPanel::construct() {
    Container::construct();
    auto& art = *plat::platform().art;
    m_mc = art.create("Poker_Btn_Setting");
    m_mc->setName("gear");
    m_mc->setPosition(641, 13);
    ZoButtonState().fnSetMcState(m_mc);
    m_mc->addEventListener(plat::MouseEvent::CLICK,
                           plat::listener(this, &SettingPanel::fnGearHandler));
    addChild(m_mc);

    // Base, switches and help are children of this one container, so its visible flag alone opens
    // and closes the sheet.
    m_sp = plat::create<plat::Container>();
    m_sp->setName("sheet");
    m_sp->setVisible(false);
    addChild(m_sp);
    m_mcBase = art.createAs<plat::Clip>("Poker_Setting_Base");
    m_mcBase->setName("base");
    m_mcBase->setPosition(360, 80);
    m_sp->addChild(m_mcBase);
    m_soundPanel = plat::create<SoundPanel>();
    m_soundPanel->setName("sound");
    m_soundPanel->setPosition(110, 140);
    m_sp->addChild(m_soundPanel);
    m_helpPanel = plat::create<HelpPanel>();
    m_helpPanel->setName("help");
    m_sp->addChild(m_helpPanel);

    auto sn = m_mcBase->getChildByNameAs<plat::Container>("sn");
    m_txtInput = sn->getChildByNameAs<plat::TextField>("txt_input");
    m_txtInput->setType(plat::TextFieldType::Input);
    m_txtInput->setRestrict("A-Za-z0-9");
    m_txtInput->setMaxChars(SN_LENGTH);
    m_txtMsg = sn->getChildByNameAs<plat::TextField>("txt_msg");
    m_txtMsg->setMouseEnabled(false);
    auto ok = sn->getChildByName("btn_ok");
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(ok);
    ok->addEventListener(plat::MouseEvent::CLICK, plat::listener(this, &SettingPanel::fnOkHandler));
}

// Entry and message are cleared on closing as well as on opening. A draw in flight is not
// cancelled: its reply still writes to the sheet, even a hidden one.
void SettingPanel::fnGearHandler(plat::Event&) {
    m_sp->setVisible(!m_sp->visible());
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    m_txtInput->setText("");
    m_txtMsg->setText("");
}

void SettingPanel::fnOkHandler(plat::Event&) {
    if (m_bDrawing) return;
    const std::string code = m_txtInput->text();
    // The entry takes ASCII letters and digits only, so bytes and characters count the same. As it
    // also stops at 18, passing this test means exactly 18.
    if (code.size() < static_cast<std::size_t>(SN_LENGTH)) {
        m_txtMsg->setText(kNeed18);
        return;
    }
    m_strSerialNumber = code;
    const std::string token = SessionToken::fnOfPlayer();
    // Raised before the request is made, so a handler called straight away would still have the
    // last word on it.
    m_bDrawing = true;
    SessionManager::instance().request(Protocol::DRAW_SN_RPIZE,
                                       NetParams{{"token", token}, {"sn", m_strSerialNumber}},
                                       plat::bind(this, &SettingPanel::onPrizeDraw),
                                       plat::bind(this, &SettingPanel::onPrizeDrawFail));
}

void SettingPanel::onPrizeDraw(NetEvent& event) {
    // Lowered ahead of the switch, so that each result, including an unlisted one, lets OK work
    // again.
    m_bDrawing = false;
    switch (event.result) {
        case 1: {
            const SNPrize prize{JsonValue(event.text())};
            m_txtMsg->setText(kRedeemed);
            // The player_ fields replace the balances, while coin and diamond below are the
            // amounts passed to the gift panel. Without a player only the balances are skipped.
            if (auto& player = GameConfig::game_playerInfo) {
                // A balance that is not a number is not taken.
                if (std::isfinite(prize.player_coin)) player->coin(prize.player_coin);
                if (std::isfinite(prize.player_diamond)) player->diamond(prize.player_diamond);
            }
            m_txtInput->setText("");
            GiftPanel::fnGetInstance()->fnSetData(prize.coin, prize.diamond);
            return;
        }
        // The refusals leave the typed code in place for correction; of the replies, only success
        // empties the entry.
        case -5:
            m_txtMsg->setText(kNoSuchCode);
            return;
        case -6:
            m_txtMsg->setText(kClaimed);
            return;
        case -7:
            m_txtMsg->setText(kExpired);
            return;
        case -8:
            m_txtMsg->setText(kUsedUp);
            return;
        default:
            return;
    }
}

void SettingPanel::onPrizeDrawFail(NetEvent&) {
    // The reconnect panel shows; the entry keeps the code for another OK.
    m_bDrawing = false;
}
