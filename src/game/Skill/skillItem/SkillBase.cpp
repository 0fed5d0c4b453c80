/*
 * Builds one row of the skills list and settles, each time it is filled, what a tap on it will do.
 * fnSetData() compares the prices with the player's balances and stores the outcome in m_tap;
 * onTap() only acts on that, so a changed balance counts for the row after its next filling. A
 * confirmed tap opens a yes/no message whose yes callback runs the subclass's fnRaise(), and
 * fnTriggerRaise() puts the row's index on the bus. The subclass also formats the two values.
 */
#include "Skill/skillItem/SkillBase.h"

#include "Enum/EnumMsg.h"
#include "GameConfig.h"
#include "Skill/SkillRaiseEvent.h"
#include "Skill/skillItem/LV.h"
#include "event/GameMessageEvent.h"
#include "handler/YesNoPanelHandler.h"
#include "lib/MultiLanguagleUISelect.h"
#include "lib/QuenboCoin.h"
#include "lib/QuenboDiamond.h"
#include "lib/TxtLangTransfer.h"
#include "model/PlayerInfo.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "util/EventManager.h"

namespace {

// Row space: the origin is the row's top centre.
std::shared_ptr<plat::TextField> field(const char* name, double x, double y, double w, int size,
                                       std::uint32_t color,
                                       plat::TextAlign align = plat::TextAlign::Left) {
    auto f = plat::create<plat::TextField>();
    f->setName(name);
    plat::TextFormat format;
    format.size = size;
    format.color = color;
    format.align = align;
    f->setDefaultTextFormat(format);
    f->setWidth(w);
    // The box is 10 higher than the type size, so size 26 gets a height of 36.
    f->setHeight(size + 10);
    f->setSelectable(false);
    // Texts are no mouse targets, which leaves the tap to the row.
    f->setMouseEnabled(false);
    f->setPosition(x, y);
    return f;
}

}  // namespace

SkillBase::SkillBase(std::int32_t index, std::string art, std::string description,
                     std::string currentLabel, std::string nextLabel)
    : m_nIndex(index),
      m_strArt(std::move(art)),
      m_strDescription(std::move(description)),
      m_strCurrentLabel(std::move(currentLabel)),
      m_strNextLabel(std::move(nextLabel)) {}

void SkillBase::construct() {
    Container::construct();
    // Names count from 1 while the index counts from 0: index 0 becomes "skill_01".
    setName("skill_0" + std::to_string(m_nIndex + 1));
    auto& art = *plat::platform().art;
    m_mcArt = art.createAs<plat::Container>(m_strArt);
    m_mcArt->setName("art");
    addChild(m_mcArt);
    m_mcBtn = MultiLanguagleUISelect::fnMultiLanguageUi(m_mcArt);
    // Becomes the first line of the question in fnConfirm().
    m_strName = m_strDescription;

    m_txtDescription = field("txt_description", -300, 14, 440, 26, 0xffffff);
    m_txtDescription->setText(m_strDescription);
    m_txtCurrentLabel = field("txt_current_label", -300, 70, 200, 24, 0xd8e4f0);
    m_txtCurrentLabel->setText(m_strCurrentLabel);
    m_txtCurrentValue = field("txt_current", -300, 104, 200, 30, 0xffe27a);
    m_txtNextLabel = field("txt_next_label", -60, 70, 200, 24, 0xd8e4f0);
    m_txtNextLabel->setText(m_strNextLabel);
    m_txtNextValue = field("txt_next", -60, 104, 200, 30, 0x9cf29c);
    for (const auto& f :
         {m_txtDescription, m_txtCurrentLabel, m_txtCurrentValue, m_txtNextLabel, m_txtNextValue}) {
        addChild(f);
    }

    m_coLV = plat::create<LV>();
    m_coLV->setPosition(160, 16);
    addChild(m_coLV);

    m_mcCoin = art.create("Poker_Quenbo_Coin");
    m_mcCoin->setName("coin_icon");
    m_mcCoin->setScaleX(0.4);
    m_mcCoin->setScaleY(0.4);
    m_mcCoin->setPosition(180, 84);
    addChild(m_mcCoin);
    m_coCoin = plat::create<QuenboCoin>();
    m_coCoin->setName("coin_price");
    m_coCoin->setPosition(204, 72);
    addChild(m_coCoin);
    m_mcDiamond = art.create("Poker_Quenbo_Diamond");
    m_mcDiamond->setName("diamond_icon");
    m_mcDiamond->setScaleX(0.4);
    m_mcDiamond->setScaleY(0.4);
    m_mcDiamond->setPosition(180, 134);
    addChild(m_mcDiamond);
    m_coDiamond = plat::create<QuenboDiamond>();
    m_coDiamond->setName("diamond_price");
    m_coDiamond->setPosition(204, 122);
    addChild(m_coDiamond);
    // The badge, icons and prices must not take the tap either. Those that are containers need
    // their children switched off as well, hence the cast.
    for (const plat::DisplayObjectPtr& o : std::initializer_list<plat::DisplayObjectPtr>{
             m_mcCoin, m_coCoin, m_mcDiamond, m_coDiamond, m_coLV}) {
        o->setMouseEnabled(false);
        if (auto c = std::dynamic_pointer_cast<plat::Container>(o)) c->setMouseChildren(false);
    }

    // The whole row listens, not just the button.
    addEventListener(plat::MouseEvent::CLICK, plat::listener(this, &SkillBase::onTap));
}

void SkillBase::fnSetData(std::int32_t level, double current, double next, double coin,
                          double diamond) {
    m_tap = TapAction::None;
    const auto& player = GameConfig::game_playerInfo;
    // Without a player both balances are 0, so a row with a coin price counts as short.
    const double coins = player ? player->coin() : 0;
    const double diamonds = player ? player->diamond() : 0;
    // A coin price of 0 marks the top level and is tested first, so m_tap stays None whatever the
    // diamond price. Diamonds come before coins: a price of 300 coins and 5 diamonds against 200
    // coins and 3 diamonds gives DiamondShort. A price equal to the balance is affordable.
    if (coin == 0) {
        fnBtnNormalState();
    } else if (diamond > diamonds) {
        fnDisableBtn();
        m_tap = TapAction::DiamondShort;
    } else if (coin > coins) {
        fnDisableBtn();
        m_tap = TapAction::CoinShort;
    } else {
        fnBtnNormalState();
        m_tap = TapAction::Confirm;
    }

    m_coLV->fnSetLV(level);

    // The art may have no arrow, hence the null tests.
    auto arrow = m_mcArt->getChildByName("arrow");
    if (coin == 0) {
        fnShowValue(current, -1);
        if (arrow) arrow->setVisible(false);
    } else {
        fnShowValue(current, next);
        if (arrow) arrow->setVisible(true);
    }

    // Each price hides on its own when it is 0: 500 coins and 0 diamonds shows the coin pair only.
    // A hidden number keeps its old value, which the next nonzero price overwrites.
    const bool coinShown = coin != 0;
    m_mcCoin->setVisible(coinShown);
    m_coCoin->setVisible(coinShown);
    if (coinShown) m_coCoin->fnSetValue2(coin);
    const bool diamondShown = diamond != 0;
    m_mcDiamond->setVisible(diamondShown);
    m_coDiamond->setVisible(diamondShown);
    if (diamondShown) m_coDiamond->fnSetValue2(diamond);
}

void SkillBase::fnBtnNormalState() {
    // Does nothing if the button is missing or is not a Clip, since the cast then gives null.
    if (auto clip = std::dynamic_pointer_cast<plat::Clip>(m_mcBtn)) clip->gotoAndStop(1);
}

void SkillBase::fnDisableBtn() {
    if (m_mcBtn) m_btnState.fnDisableAndDarkMcState(m_mcBtn);
}

void SkillBase::fnSetValueTexts(const std::string& current, const std::string& next) {
    m_txtCurrentValue->setText(current);
    m_txtNextValue->setText(next);
}

void SkillBase::onTap(plat::Event&) {
    switch (m_tap) {
        case TapAction::None:
            return;
        case TapAction::DiamondShort:
            YesNoPanelHandler::fnDiamondNotEnough();
            return;
        case TapAction::CoinShort:
            YesNoPanelHandler::fnCoinNotEnough();
            return;
        case TapAction::Confirm:
            fnConfirm();
            return;
    }
}

void SkillBase::fnConfirm() {
    GameMessageEvent ask(GameMessageEvent::MESSAGE_EVENT);
    ask.m_strMsg = m_strName + "\n" + TxtLangTransfer::SKIIL_RAISE();
    ask.m_strType = EnumMsg::MSG_TYPE_YES_NO;
    // shared_from_this() needs the row to be owned by a shared_ptr, as SkillView's rows are, and
    // throws otherwise. fnRaise() is virtual, so the member pointer reaches the subclass's
    // version.
    ask.m_callYesFn = GameMessageEvent::Fn::member(
        std::static_pointer_cast<SkillBase>(shared_from_this()), &SkillBase::fnRaise);
    EventManager::instance().trigger(ask);
}

// The index counts from 0, as SkillController::onRaise() expects; that method tests level and
// balances afresh, since they may have changed while the question was open.
void SkillBase::fnTriggerRaise() {
    SkillRaiseEvent raise(m_nIndex);
    EventManager::instance().trigger(raise);
}
