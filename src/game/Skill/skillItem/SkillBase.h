#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "base/ZoButtonState.h"
#include "platform/display/Container.h"

class LV;
class QuenboCoin;
class QuenboDiamond;

namespace plat {
class TextField;
}

// One row of the skills list: level, current and next value, and the price of the next
// level; a tap asks for the raise, or says what is short.
class SkillBase : public plat::Container {
  public:
    // What a tap on the row does, decided at each filling.
    enum class TapAction { None, DiamondShort, CoinShort, Confirm };

    SkillBase(std::int32_t index, std::string art, std::string description,
              std::string currentLabel, std::string nextLabel);
    void construct() override;

    void fnSetData(std::int32_t level, double current, double next, double coin, double diamond);
    void fnBtnNormalState();
    void fnDisableBtn();

    std::int32_t index() const { return m_nIndex; }
    TapAction tapAction() const { return m_tap; }
    const plat::DisplayObjectPtr& button() const { return m_mcBtn; }
    const std::shared_ptr<plat::Container>& art() const { return m_mcArt; }
    const std::shared_ptr<plat::TextField>& currentValue() const { return m_txtCurrentValue; }
    const std::shared_ptr<plat::TextField>& nextValue() const { return m_txtNextValue; }
    const std::shared_ptr<LV>& lv() const { return m_coLV; }
    const std::shared_ptr<QuenboCoin>& coinPrice() const { return m_coCoin; }
    const std::shared_ptr<QuenboDiamond>& diamondPrice() const { return m_coDiamond; }

  protected:
    // The row's value format; a next value of -1 means the top level ("----").
    virtual void fnShowValue(double current, double next) = 0;
    // Asks the controller, on the bus, to raise this row's skill.
    virtual void fnRaise() = 0;

    void fnTriggerRaise();
    void fnSetValueTexts(const std::string& current, const std::string& next);

  private:
    void onTap(plat::Event&);
    void fnConfirm();

    std::int32_t m_nIndex;
    std::string m_strArt;
    std::string m_strDescription;
    std::string m_strCurrentLabel;
    std::string m_strNextLabel;
    TapAction m_tap = TapAction::None;

    std::shared_ptr<plat::Container> m_mcArt;
    plat::DisplayObjectPtr m_mcBtn;
    std::string m_strName;
    ZoButtonState m_btnState;
    std::shared_ptr<plat::TextField> m_txtDescription;
    std::shared_ptr<plat::TextField> m_txtCurrentLabel;
    std::shared_ptr<plat::TextField> m_txtNextLabel;
    std::shared_ptr<plat::TextField> m_txtCurrentValue;
    std::shared_ptr<plat::TextField> m_txtNextValue;
    std::shared_ptr<LV> m_coLV;
    std::shared_ptr<QuenboDiamond> m_coDiamond;
    plat::DisplayObjectPtr m_mcDiamond;
    std::shared_ptr<QuenboCoin> m_coCoin;
    plat::DisplayObjectPtr m_mcCoin;
};
