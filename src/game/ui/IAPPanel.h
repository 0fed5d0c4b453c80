#pragma once
#include <array>
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "lib/net/JsonObject.h"
#include "platform/display/Container.h"

namespace plat {
class Clip;
class Event;
}  // namespace plat

class NetEvent;
class QuenboDiamond;

// The diamond store, a global overlay opened by "GAME_IAP_EVENT". A bought pack's receipt
// goes to the game server, and the purchase is consumed in the store only after the server
// credited it; purchases left pending by an earlier run (a lost reply, a killed app) are
// sent again once start-up has finished.
class IAPPanel : public plat::Container {
  public:
    static constexpr int kSlots = 6;

    void construct() override;
    void fnDestory();

    // The product id of the pack last tapped.
    std::string m_strIAP;
    // The last verification request, sent again by a retry.
    JsonValue m_ObSendIapVarify;

    // Slot i (1 to 6): its product id and price label.
    static const char* fnProductId(int slot);
    static std::string fnPriceLabel(int slot);

    const std::shared_ptr<plat::Clip>& panel() const { return m_mcPanel; }
    std::size_t pendingVerifications() const { return m_arVerify.size(); }

  private:
    void fnOpen(plat::Event&);
    void fnClose(plat::Event&);
    void fnChange(plat::Event&);
    void fnSlotTap(plat::Event& event);
    void fnNumberFontLoaded(plat::Event& event);
    void fnLoadComplete(plat::Event&);

    void fnSetLabels();
    void fnDrawFigures();
    void fnListenSlots(bool on);

    void fnIapSuccess(const nlohmann::json& purchase);
    void fnIapFail(const std::string& why);
    void fnPending(const nlohmann::json& purchase);
    void fnQueue(const nlohmann::json& purchase);
    void fnSendNext();
    void fnSendIapVarify(plat::Event&);
    void fnSend();
    void onIAP(NetEvent& event);
    void onIAPFail(NetEvent& event);

    std::shared_ptr<plat::Clip> m_mcPanel;
    std::shared_ptr<plat::Container> m_coFigures;
    std::array<plat::DisplayObjectPtr, kSlots> m_slots;
    bool m_bSlotsListening = false;
    // Purchases waiting for the server, the one in flight first.
    std::deque<nlohmann::json> m_arVerify;
    bool m_bInFlight = false;
    bool m_bPendingAsked = false;
};
