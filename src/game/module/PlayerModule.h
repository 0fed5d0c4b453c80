#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.h"

class ActionMsg;
class BetCoin;
class CardResult;
class NetEvent;
class PlayerPorkerAll;

namespace plat {
class Event;
}

// The player's side of the table: card row, chip pile, turn and action signs, hand name,
// and the pick request ("/game/pick").
class PlayerModule : public plat::Container {
  public:
    void construct() override;
    ~PlayerModule() override;

    // The pile total of the match, ante included. A value above 0 is added to it.
    double m_nCoin() const { return m_nCoinTotal; }
    void m_nCoin(double amount);
    const std::string& m_strAction() const { return m_strActionWord; }
    // The battle screen empties it when a betting round starts.
    void m_strAction(std::string word) { m_strActionWord = std::move(word); }
    bool m_bBuyingConfirm() const { return m_bBuyingConfirmed; }

    void fnGameStart();
    void fnDeal(const std::vector<int32_t>& cards);
    void fnPickCard();
    // Places the picks and sends them to the server.
    void fnPickCardFinish();
    void fnPlayerDecision();
    void fnAction(const std::string& word);
    void fnHideDecision();
    void fnBuyingTime();
    void fnBuyingConfirm();
    void fnShowCardResult();
    // Takes the pick request off the retry list; its reply then does nothing.
    void fnDestory();

    const std::shared_ptr<PlayerPorkerAll>& row() const { return m_porkerAll; }
    const std::shared_ptr<BetCoin>& pile() const { return m_betCoin; }
    const plat::DisplayObjectPtr& turnSign() const { return m_mcYourTurn; }
    const std::shared_ptr<ActionMsg>& actionSign() const { return m_actionMsg; }
    const std::shared_ptr<CardResult>& cardResult() const { return m_cardResult; }
    const std::shared_ptr<plat::Container>& lowerLayer() const { return m_mcLower; }
    const std::shared_ptr<plat::Container>& upperLayer() const { return m_mcUpper; }
    const std::vector<int32_t>& pickedCards() const { return m_arPick; }

  private:
    void fnRequestPick(plat::Event& e);
    void onPick(NetEvent& e);
    void onPickFail(NetEvent& e);
    void fnPickError(int32_t code);

    double m_nCoinTotal = 0;
    std::string m_strActionWord;
    bool m_bBuyingConfirmed = false;
    bool m_bDestroyed = false;
    std::vector<int32_t> m_arPick;
    std::shared_ptr<plat::Container> m_mcLower;
    std::shared_ptr<BetCoin> m_betCoin;
    std::shared_ptr<PlayerPorkerAll> m_porkerAll;
    std::shared_ptr<plat::Container> m_mcUpper;
    plat::DisplayObjectPtr m_mcYourTurn;
    std::shared_ptr<ActionMsg> m_actionMsg;
    std::shared_ptr<CardResult> m_cardResult;
};
