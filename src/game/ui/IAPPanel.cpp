/*
 * Sells diamond packs and has the server check each purchase before the store may forget it. New
 * purchases from a slot tap and pending ones found after start-up both enter fnQueue, which drops
 * duplicates. fnSendNext sends the front entry, one at a time under m_bInFlight; onIAP takes it
 * off the queue, consumes it if it was credited and starts the next. When a request fails, the
 * entry stays in front and the reconnect event sends it again. The slots react to taps only after
 * fnOpen has found a public key.
 */
#include "ui/IAPPanel.h"

#include "Enum/EnumIAP.h"
#include "GameConfig.h"
#include "Protocol.h"
#include "SessionManager.h"
#include "base/ZoButtonState.h"
#include "base/ZoDisableTextField.h"
#include "event/GameEvent.h"
#include "handler/QXZSoundHandler.h"
#include "handler/QuenboFontNumberLoadHandler.h"
#include "lib/MultiLanguagleUISelect.h"
#include "lib/QuenboDiamond.h"
#include "lib/TxtLangTransfer.h"
#include "lib/net/NetEvent.h"
#include "model/IAPInfo.h"
#include "model/IAPKey.h"
#include "model/IAPProductInfo.h"
#include "model/PlayerInfo.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/services/AnalyticsService.h"
#include "platform/text/FontRegistry.h"
#include "ui/ErrorMessagePanel.h"
#include "util/EventManager.h"
#include "util/GameBus.h"
#include "util/Purchase.h"
#include "util/SessionToken.h"

namespace {

using Json = nlohmann::json;

// The member pointers name the fields that hold a pack's diamonds and bonus, so one loop can serve
// all slots. Both must name the same pack: the third entry reads twd_300 from each object.
struct Pack {
    const char* id;
    const char* price;
    int32_t IAPProduct::*diamond;
    int32_t IAPBonus::*bonus;
};

const std::array<Pack, IAPPanel::kSlots> kPacks{{
    {EnumIAP::IAP_01_ID, "1.99", &IAPProduct::twd_60, &IAPBonus::twd_60},
    {EnumIAP::IAP_02_ID, "4.99", &IAPProduct::twd_150, &IAPBonus::twd_150},
    {EnumIAP::IAP_03_ID, "9.99", &IAPProduct::twd_300, &IAPBonus::twd_300},
    {EnumIAP::IAP_04_ID, "19.99", &IAPProduct::twd_600, &IAPBonus::twd_600},
    {EnumIAP::IAP_05_ID, "99.99", &IAPProduct::twd_3000, &IAPBonus::twd_3000},
    {EnumIAP::IAP_06_ID, "299.99", &IAPProduct::twd_10000, &IAPBonus::twd_10000},
}};

// Gives null for a product that is not in the table, so the caller must test the result.
const Pack* packOf(const std::string& productId) {
    for (const auto& p : kPacks) {
        if (productId == p.id) return &p;
    }
    return nullptr;
}

std::string slotName(int slot) {
    return "iap_0" + std::to_string(slot);
}

// A missing key or a value that is not a string gives an empty text instead of an exception.
std::string textOf(const Json& object, const char* key) {
    auto v = object.find(key);
    return v != object.end() && v->is_string() ? v->get<std::string>() : std::string();
}

// Two purchases are the same when the store signed the same data.
std::string identityOf(const Json& purchase) {
    auto receipt = purchase.find("receipt");
    // Without a receipt object the whole purchase is compared as text. The JSON type keeps its
    // keys sorted, so the order in which they arrived makes no difference.
    if (receipt == purchase.end() || !receipt->is_object()) return purchase.dump();
    return textOf(*receipt, "signedData");
}

}  // namespace

// Slots count from 1 and the table from 0, so slot 1 reads kPacks[0]. A slot outside 1 to kSlots
// gives an empty id.
const char* IAPPanel::fnProductId(int slot) {
    return slot >= 1 && slot <= kSlots ? kPacks[static_cast<std::size_t>(slot - 1)].id : "";
}

std::string IAPPanel::fnPriceLabel(int slot) {
    // The same range as in fnProductId; slot 2 gives "$4.99".
    if (slot < 1 || slot > kSlots) return "";
    return std::string("$") + kPacks[static_cast<std::size_t>(slot - 1)].price;
}

void IAPPanel::construct() {
    Container::construct();
    auto& art = *plat::platform().art;
    auto mask = art.create("Poker_Mask_Base");
    mask->setName("mask");
    mask->setAlpha(0.5);
    mask->setX(360);
    addChild(mask);
    m_mcPanel = art.createAs<plat::Clip>("Poker_Iap_Panel");
    m_mcPanel->setName("panel");
    m_mcPanel->setPosition(360, 140);
    addChild(m_mcPanel);
    m_coFigures = plat::create<plat::Container>();
    m_coFigures->setName("figures");
    // The figures lie above the panel, so they must not take the taps meant for the slots below
    // them.
    m_coFigures->setMouseChildren(false);
    m_coFigures->setMouseEnabled(false);
    // The same origin as the panel, so fnDrawFigures can use a slot's coordinates without
    // converting them.
    m_coFigures->setPosition(360, 140);
    addChild(m_coFigures);

    auto close = m_mcPanel->getChildByName("btn_close");
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(close);
    auto change =
        std::dynamic_pointer_cast<plat::Container>(m_mcPanel->getChildByName("btn_change"));
    if (change) {
        ZoDisableTextField::fnSetButtonAndDisableAllTextField(change);
        MultiLanguagleUISelect::fnMultiLanguageUi(change);
    }
    for (int i = 1; i <= kSlots; ++i) {
        m_slots[static_cast<std::size_t>(i - 1)] = m_mcPanel->getChildByName(slotName(i));
        ZoDisableTextField::fnSetButtonAndDisableAllTextField(
            m_slots[static_cast<std::size_t>(i - 1)]);
    }
    setVisible(false);

    auto numbers = QuenboFontNumberLoadHandler::fnGetInstance();
    // The listener is added before the load starts, so a completion reported at once is not
    // missed.
    numbers->addEventListener(GameEvent::GAME_EVENT,
                              plat::listener(this, &IAPPanel::fnNumberFontLoaded));
    numbers->fnLoadFont();

    close->addEventListener(plat::MouseEvent::CLICK, plat::listener(this, &IAPPanel::fnClose));
    if (change) {
        change->addEventListener(plat::MouseEvent::CLICK,
                                 plat::listener(this, &IAPPanel::fnChange));
    }
    auto& bus = EventManager::instance();
    bus.register_(GameEvent::GAME_IAP_EVENT, plat::listener(this, &IAPPanel::fnOpen));
    // Pending purchases need the player's token, so they wait for the end of start-up.
    bus.register_(GameEvent::GAME_OPENING_LOAD_COMPLETE,
                  plat::listener(this, &IAPPanel::fnLoadComplete));
}

// Each removal names the same object and method as its registration. The reconnect entry exists
// only while a purchase awaits its answer, but the panel may be destroyed during that time.
void IAPPanel::fnDestory() {
    auto& bus = EventManager::instance();
    bus.remove(GameEvent::GAME_IAP_EVENT, plat::listener(this, &IAPPanel::fnOpen));
    bus.remove(GameEvent::GAME_OPENING_LOAD_COMPLETE,
               plat::listener(this, &IAPPanel::fnLoadComplete));
    bus.remove(GameEvent::GAME_RECONNECT_EVENT, plat::listener(this, &IAPPanel::fnSendIapVarify));
}

void IAPPanel::fnNumberFontLoaded(plat::Event& event) {
    auto* done = dynamic_cast<GameEvent*>(&event);
    // The font handler reports through the general GAME_EVENT, so the detail decides whether the
    // labels can be written.
    if (!done || done->detail() != GameEvent::GAME_NUMBER_FONT_LOAD_COMPLETE_EVENT) return;
    fnSetLabels();
}

void IAPPanel::fnSetLabels() {
    auto numbers = QuenboFontNumberLoadHandler::fnGetInstance();
    for (int i = 1; i <= kSlots; ++i) {
        auto slot =
            std::dynamic_pointer_cast<plat::Container>(m_slots[static_cast<std::size_t>(i - 1)]);
        if (!slot) continue;
        if (auto diamond = std::dynamic_pointer_cast<plat::Clip>(slot->getChildByName("diamond"))) {
            // The art clip has one frame for each pack, and the slot number picks it.
            diamond->gotoAndStop(i);
        }
        if (auto bonus = slot->getChildByNameAs<plat::TextField>("txt_diamond_bonus")) {
            bonus->setText(TxtLangTransfer::IAP_DIAMOND_BONUS());
        }
        if (auto price = slot->getChildByNameAs<plat::TextField>("txt_iap")) {
            // Without the embedded font the price keeps the field's own format. With it, the
            // default format is set before the text, so the label is written in the new font.
            if (numbers->embeddedFont) {
                plat::TextFormat format = price->defaultTextFormat();
                format.font = numbers->embeddedFont->fontName();
                price->setEmbedFonts(true);
                price->setDefaultTextFormat(format);
            }
            price->setText(fnPriceLabel(i));
        }
    }
}

void IAPPanel::fnListenSlots(bool on) {
    // Calls that change nothing end here, so opening the panel twice doesn't add a second listener
    // to a slot and one tap doesn't start two purchases.
    if (on == m_bSlotsListening) return;
    m_bSlotsListening = on;
    const auto tap = plat::listener(this, &IAPPanel::fnSlotTap);
    for (auto& slot : m_slots) {
        if (!slot) continue;
        if (on) {
            slot->addEventListener(plat::MouseEvent::CLICK, tap);
        } else {
            slot->removeEventListener(plat::MouseEvent::CLICK, tap);
        }
    }
}

void IAPPanel::fnOpen(plat::Event&) {
    const auto& key = GameConfig::game_iapKey;
    // Without a public key the panel still opens, but this call adds no tap listeners and draws no
    // figures.
    if (key && key->publicKey && !key->publicKey->empty()) {
        fnListenSlots(true);
        fnDrawFigures();
    }
    setVisible(true);
}

void IAPPanel::fnDrawFigures() {
    // The figures are drawn again at each opening with a key and after a credited purchase;
    // without this the new numbers would lie over the old ones.
    m_coFigures->removeChildren();
    const auto& info = GameConfig::game_iapProductInfo;
    for (int i = 1; i <= kSlots; ++i) {
        auto slot =
            std::dynamic_pointer_cast<plat::Container>(m_slots[static_cast<std::size_t>(i - 1)]);
        if (!slot) continue;
        const Pack& pack = kPacks[static_cast<std::size_t>(i - 1)];
        // Until the product information has arrived both amounts are 0, and that also hides the
        // bonus texts and first-time marks below.
        const double diamonds = info ? static_cast<double>((*info->product).*pack.diamond) : 0;
        const double bonus = info ? static_cast<double>((*info->bonus).*pack.bonus) : 0;

        auto amount = plat::create<QuenboDiamond>();
        amount->setName("diamond_" + std::to_string(i));
        amount->fnSetValue2(diamonds);
        // Right of the pack's diamond art, clear of it; its bonus below.
        amount->setPosition(slot->x() + 140, slot->y() + 60);
        m_coFigures->addChild(amount);
        auto extra = plat::create<QuenboDiamond>();
        extra->setName("bonus_" + std::to_string(i));
        extra->fnSetValue2(bonus);
        extra->setPosition(slot->x() + 140, slot->y() + 100);
        m_coFigures->addChild(extra);

        auto bonusText = slot->getChildByName("txt_diamond_bonus");
        auto firstTime =
            std::dynamic_pointer_cast<plat::Container>(slot->getChildByName("first_time"));
        auto promote = std::dynamic_pointer_cast<plat::Container>(slot->getChildByName("promote"));
        const bool hasBonus = bonus > 0;
        extra->setVisible(hasBonus);
        if (bonusText) bonusText->setVisible(hasBonus);
        if (firstTime) firstTime->setVisible(hasBonus);
        // The two largest packs keep their mark without a bonus.
        if (promote && (hasBonus || i <= 4)) promote->setVisible(hasBonus);
        // The language choice is made only for marks that are shown.
        if (hasBonus) {
            if (firstTime) MultiLanguagleUISelect::fnMultiLanguageUi(firstTime);
            if (promote) MultiLanguagleUISelect::fnMultiLanguageUi(promote);
        }
    }
}

void IAPPanel::fnSlotTap(plat::Event& event) {
    for (int i = 1; i <= kSlots; ++i) {
        // currentTarget is the object that carries the listener, so a tap on a text or picture
        // inside a slot still matches the slot.
        if (event.currentTarget() != m_slots[static_cast<std::size_t>(i - 1)].get()) continue;
        QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
        m_strIAP = fnProductId(i);
        Purchase::instance()->inAppPurchase(m_strIAP, plat::bind(this, &IAPPanel::fnIapSuccess),
                                            plat::bind(this, &IAPPanel::fnIapFail));
        return;
    }
}

void IAPPanel::fnClose(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound003();
    fnListenSlots(false);
    setVisible(false);
}

void IAPPanel::fnChange(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    // The slots keep their listeners here, unlike in fnClose. The guard in fnListenSlots stops the
    // next fnOpen from adding them twice.
    setVisible(false);
    GameBus::fnTrigger(GameEvent::GAME_GAIN_COIN_EVENT);
}

void IAPPanel::fnIapSuccess(const Json& purchase) {
    // The diamonds are not added here; the balance changes in onIAP, after the server has
    // confirmed the receipt.
    fnQueue(purchase);
}

// Serves as the failure callback for buying, for the search for pending purchases and for
// consuming.
void IAPPanel::fnIapFail(const std::string&) {
    // A cancelled dialog or a store error: nothing was bought, nothing is sent.
}

void IAPPanel::fnLoadComplete(plat::Event&) {
    // Stays registered: removing itself inside the trigger would make the bus skip the
    // entry after it (the switcher's own start-up step).
    if (m_bPendingAsked) return;
    // Set before the store is asked, so a later load-complete event doesn't ask about the same
    // packs again.
    m_bPendingAsked = true;
    for (const auto& pack : kPacks) {
        Purchase::instance()->fixConsume(pack.id, plat::bind(this, &IAPPanel::fnPending),
                                         plat::bind(this, &IAPPanel::fnIapFail));
    }
}

void IAPPanel::fnPending(const Json& purchase) {
    plat::trace("IAPPanel: a purchase of " + textOf(purchase, "productId") +
                " is still pending; sending it to the server");
    fnQueue(purchase);
}

void IAPPanel::fnQueue(const Json& purchase) {
    const std::string id = identityOf(purchase);
    // The entry being sent stays at the front until its answer arrives, so this search also finds
    // a purchase that is in flight. The store may report one purchase both as new and as pending.
    for (const auto& queued : m_arVerify) {
        if (identityOf(queued) == id) return;
    }
    m_arVerify.push_back(purchase);
    // While a request is open the purchase just waits; onIAP goes on with the queue.
    if (!m_bInFlight) fnSendNext();
}

void IAPPanel::fnSendNext() {
    if (m_arVerify.empty()) return;
    // Read but not removed: a failed request must still find the purchase at the front.
    const Json& purchase = m_arVerify.front();
    const std::string token = SessionToken::fnOfPlayer();
    auto receipt = purchase.find("receipt");
    // The message is kept in a member so that fnSendIapVarify can send the same one again after a
    // reconnect. An absent receipt goes out as an empty JSON value.
    m_ObSendIapVarify =
        JsonValue{{"token", token},
                  {"receipt_type", textOf(purchase, "receiptType")},
                  {"receipt", receipt != purchase.end() ? JsonValue(*receipt) : JsonValue()},
                  {"product_id", textOf(purchase, "productId")},
                  {"app_id", GameConfig::APP_ID}};
    // Set before the request leaves, so a purchase queued in the meantime can't start a second
    // one.
    m_bInFlight = true;
    fnSend();
}

void IAPPanel::fnSendIapVarify(plat::Event&) {
    fnSend();
}

void IAPPanel::fnSend() {
    auto& bus = EventManager::instance();
    GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    // Registered before the request, so a reconnect during the wait leads back to fnSend through
    // fnSendIapVarify.
    bus.register_(GameEvent::GAME_RECONNECT_EVENT,
                  plat::listener(this, &IAPPanel::fnSendIapVarify));
    SessionManager::instance().request(Protocol::IAP, NetParams(m_ObSendIapVarify),
                                       plat::bind(this, &IAPPanel::onIAP),
                                       plat::bind(this, &IAPPanel::onIAPFail));
}

void IAPPanel::onIAP(NetEvent& event) {
    auto& bus = EventManager::instance();
    // The server has answered, so a later reconnect must not send this purchase again.
    bus.remove(GameEvent::GAME_RECONNECT_EVENT, plat::listener(this, &IAPPanel::fnSendIapVarify));
    GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
    m_bInFlight = false;
    if (m_arVerify.empty()) return;
    // A copy, because pop_front destroys the entry and the purchase is still needed for consume
    // and its product id.
    const Json purchase = m_arVerify.front();
    m_arVerify.pop_front();
    IAPInfo info{JsonValue(event.text())};
    if (event.result == 1) {
        // Credited: only now may the store forget the purchase.
        Purchase::instance()->consume(purchase, plat::bind(this, &IAPPanel::fnIapFail));
        // The balance is replaced by the server's figure and not added to, so a repeated answer
        // can't count the diamonds twice.
        if (GameConfig::game_playerInfo) GameConfig::game_playerInfo->diamond(info.player_diamond);
        const std::string product = textOf(purchase, "productId");
        // The bonus is cleared in the local product information, so the redraw below shows the
        // pack without it. Buying the second pack, for example, sets twd_150 in the bonus object
        // to 0.
        if (const Pack* pack = packOf(product); pack && GameConfig::game_iapProductInfo) {
            (*GameConfig::game_iapProductInfo->bonus).*(pack->bonus) = 0;
        }
        // Redrawn only while the slots are listening; otherwise the next fnOpen with a key draws
        // the new figures.
        if (m_bSlotsListening) fnDrawFigures();
        fnSetLabels();
        auto analytics = plat::hasPlatform() ? plat::platform().analytics : nullptr;
        if (analytics && analytics->supported()) analytics->event("Game", "IAP", "IAP :" + product);
        GameBus::fnTrigger(GameEvent::GAME_SECTION_REFRESH);
    } else {
        // Left pending in the store: the next run sends it again.
        ErrorMessagePanel::fnPost("onIAP\nIAP verified : " + event.text());
    }
    // A refused purchase doesn't hold up those behind it. The flag is tested again because a
    // callback or event above may already have queued a purchase and started its request.
    if (!m_bInFlight) fnSendNext();
}

// m_bInFlight stays true, so new purchases are only added behind this one. The reconnect listener
// is still registered and sends the stored message again.
void IAPPanel::onIAPFail(NetEvent&) {
    // The reconnect panel offers the retry; the purchase stays first in line.
    plat::trace("IAPPanel: the receipt check did not reach the server");
}
