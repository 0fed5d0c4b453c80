/*
 * Drives the end of a match as a chain of events. fnDisplayPanel fills in the figures and starts
 * the experience bar; the bar's finish event lights the buttons and starts the countdown; a tap or
 * the end of the countdown then leads on. Ways out meet in fnLeave, which dispatches one section
 * event from the panel. Another round depends on the player's coins lying within the table's
 * limits. m_bLeaving and m_bDestroyed turn away taps and time-outs that come too late.
 */
#include "ui/ResultPanel.h"

#include <cmath>

#include "Double/DoubleView.h"
#include "Enum/EnumMsg.h"
#include "GameConfig.h"
#include "base/ZoButtonState.h"
#include "base/ZoDisableTextField.h"
#include "conf/musicConfig.h"
#include "event/GameEvent.h"
#include "event/GameMessageEvent.h"
#include "handler/QXZMusicHandler.h"
#include "handler/QXZSoundHandler.h"
#include "item/DecisionTiemr.h"
#include "lib/MultiLanguagleUISelect.h"
#include "lib/ResultPanelCoin.h"
#include "lib/TxtLangTransfer.h"
#include "model/GameTable.h"
#include "model/PlayerInfo.h"
#include "model/PlayerRecord.h"
#include "platform/core/NumberText.h"
#include "platform/core/Numbers.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/LevelUpPanel.h"
#include "ui/ResultPanelExp.h"
#include "ui/ResultPanelExpBar.h"
#include "util/EventManager.h"

namespace {

// The win commission skill among the player's skills.
constexpr std::size_t kCommissionSkill = 6;

// Gives the button that MultiLanguagleUISelect picks inside the named holder, or null when the
// panel art has no such holder. That is why the four button members are tested before use.
plat::DisplayObjectPtr languageButton(const std::shared_ptr<plat::Clip>& panel, const char* name) {
    auto holder = panel->getChildByNameAs<plat::Container>(name);
    auto button = holder ? MultiLanguagleUISelect::fnMultiLanguageUi(holder) : nullptr;
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(button);
    return button;
}

// Requests an OK box over the bus. Without onOk the box only informs; with it, the callback
// travels in the event.
void message(const std::string& text, GameMessageEvent::Fn onOk = nullptr) {
    GameMessageEvent e(GameMessageEvent::MESSAGE_EVENT);
    e.m_strType = EnumMsg::MSG_TYPE_OK;
    e.m_strMsg = text;
    e.m_callOkFn = std::move(onOk);
    EventManager::instance().trigger(e);
}

}  // namespace

ResultPanel::~ResultPanel() = default;

std::string ResultPanel::fnCommissionText(double skillValue) {
    // Rounded first, so that 0.07 writes "7" and not "7.000000000000001".
    const double percent = std::round(skillValue * 100 * 1e6) / 1e6;
    std::string text = TxtLangTransfer::SYSTEM_COMMISSION();
    const auto at = text.find("{0}");
    // The 3 is the length of "{0}". A translation without the placeholder is returned unchanged.
    if (at != std::string::npos) text.replace(at, 3, plat::numberToString(percent));
    return text;
}

void ResultPanel::construct() {
    plat::Container::construct();
    auto& art = *plat::platform().art;
    m_buttonState = std::make_shared<ZoButtonState>();

    m_mcPanel = art.createAs<plat::Clip>("Poker_Result_Panel");
    m_mcPanel->setName("panel");
    addChild(m_mcPanel);

    m_txtSyetemCommissionMsg = plat::create<plat::TextField>();
    m_txtSyetemCommissionMsg->setName("txt_commission");
    plat::TextFormat format;
    format.font = "Arial";
    format.size = 24;
    format.color = 0xffffff;
    format.align = plat::TextAlign::Center;
    m_txtSyetemCommissionMsg->setDefaultTextFormat(format);
    m_txtSyetemCommissionMsg->setTextFormat(format);
    m_txtSyetemCommissionMsg->setWidth(720);
    m_txtSyetemCommissionMsg->setHeight(36);
    m_txtSyetemCommissionMsg->setPosition(-360, 150);
    m_txtSyetemCommissionMsg->setSelectable(false);
    m_txtSyetemCommissionMsg->setMouseEnabled(false);
    m_txtSyetemCommissionMsg->setVisible(false);
    addChild(m_txtSyetemCommissionMsg);

    m_mcCoin = plat::create<ResultPanelCoin>();
    m_mcCoin->setName("coin");
    m_mcCoin->setPosition(-200, -150);
    addChild(m_mcCoin);
    m_mcExp = plat::create<ResultPanelExp>();
    m_mcExp->setName("exp");
    m_mcExp->setPosition(-200, -70);
    addChild(m_mcExp);
    m_coExpBar = plat::create<ResultPanelExpBar>();
    m_coExpBar->setName("expBar");
    m_coExpBar->setPosition(-360, 20);
    if (auto base = m_coExpBar->m_mc->getChildByName("base")) base->setVisible(false);
    addChild(m_coExpBar);
    m_coDecisionTime = plat::create<DecisionTiemr>();
    m_coDecisionTime->setName("countdown");
    m_coDecisionTime->setScaleX(0.7);
    m_coDecisionTime->setScaleY(0.7);
    m_coDecisionTime->setPosition(260, -200);
    addChild(m_coDecisionTime);
    // Added after the panel art and so above its buttons: though fully transparent, it keeps taps
    // off them while the bar fills. The level-up and double-up views are added later and lie above
    // it.
    m_mcMask = art.create("Poker_Mask_Base");
    m_mcMask->setName("mask");
    m_mcMask->setY(-500);
    m_mcMask->setAlpha(0);
    addChild(m_mcMask);
    m_coLevelUp = plat::create<LevelUpPanel>();
    m_coLevelUp->setName("levelUp");
    m_coLevelUp->setY(100);
    m_coLevelUp->setVisible(false);
    addChild(m_coLevelUp);
    m_coDoublePanel = plat::create<DoubleView>();
    m_coDoublePanel->setName("double");
    m_coDoublePanel->setY(-390);
    m_coDoublePanel->setVisible(false);
    addChild(m_coDoublePanel);

    const auto& player = GameConfig::game_playerInfo;
    double commission = 0;
    // The size is checked before indexing and the entry for null; if either fails, the line is
    // written with a commission of 0.
    if (player && player->skills().size() > kCommissionSkill && player->skills()[kCommissionSkill])
        commission = player->skills()[kCommissionSkill]->value;
    m_txtSyetemCommissionMsg->setText(fnCommissionText(commission));

    m_mcLobby = languageButton(m_mcPanel, "btn_lobby");
    m_mcOther = languageButton(m_mcPanel, "btn_other");
    m_mcAgain = languageButton(m_mcPanel, "btn_again");
    m_mcDouble = languageButton(m_mcPanel, "btn_double");
    for (const auto& button : {m_mcLobby, m_mcOther, m_mcAgain, m_mcDouble}) fnDarken(button);
    // The shield covers the lobby button until the fill ends.
    if (m_mcLobby) {
        // The lobby is open whatever the player's coins, so its click is wired once here. The
        // other three get theirs in fnButtonCheck, after the fill.
        m_mcLobby->setMouseEnabled(true);
        m_mcLobby->addEventListener(plat::MouseEvent::CLICK,
                                    plat::listener(this, &ResultPanel::fnLobbyHandler));
    }
    if (m_mcDouble) m_mcDouble->setVisible(false);

    // One handler serves the bar and the countdown and tells them apart by the event's detail. The
    // double-up view gets the same handler only when it is opened.
    const auto handler = plat::listener(this, &ResultPanel::fnGameEventHandler);
    m_coExpBar->addEventListener(GameEvent::GAME_EVENT, handler);
    m_coDecisionTime->addEventListener(GameEvent::GAME_EVENT, handler);
    setVisible(false);
}

void ResultPanel::fnDisplayPanel(double nCoin, int32_t nAddExp, int32_t nLevel, int32_t,
                                 double nRewardCoin, int32_t nRewardDiamond) {
    if (m_bDestroyed) return;
    setVisible(true);
    // Stored before fnSetResultExp starts the bar, since the level-up event carries none of these
    // values and its branch reads them from the members.
    m_nLevel = nLevel;
    m_nRewardCoind = nRewardCoin;
    m_nRewardDiamond = nRewardDiamond;
    m_mcCoin->fnSetValue(nCoin, true, false);
    m_mcExp->fnSetValue(nAddExp);
    m_coExpBar->fnSetResultExp(nLevel, nAddExp);
    // Only a win shows the commission line and offers doubling, with the whole win as the stake. A
    // result of 0 or below leaves both hidden.
    if (nCoin > 0) {
        m_nDoubleBet = nCoin;
        m_txtSyetemCommissionMsg->setVisible(true);
        if (m_mcDouble) m_mcDouble->setVisible(true);
    }
}

void ResultPanel::fnGameEventHandler(plat::Event& e) {
    auto* event = dynamic_cast<GameEvent*>(&e);
    if (!event || m_bDestroyed) return;
    const std::string& detail = event->detail();
    if (detail == GameEvent::GAME_EXP_TWEEN_FINISH_EVENT) {
        // The fill is over: taps may reach the buttons, each is set by the coin limits, and only
        // then does the time to decide start running.
        m_mcMask->setVisible(false);
        fnButtonCheck();
        m_coDecisionTime->fnStartResultTime();
    } else if (detail == GameEvent::GAME_LEVEL_UP_EVENT) {
        m_coLevelUp->setVisible(true);
        m_mcMask->setVisible(false);
        m_coLevelUp->fnSetData(m_nLevel, m_nRewardCoind, m_nRewardDiamond);
    } else if (detail == GameEvent::GAME_TIME_FINISH) {
        // Running out of time counts as a tap on "again" if the coins allow it. Otherwise the
        // player is asked to leave the table.
        if (!fnCoinsInsideLimits()) {
            fnPleaseExitTable();
        } else {
            fnAgain();
        }
    } else if (detail == GameEvent::GAME_DOUBLE_FINISH_EVENT) {
        // Doubling may have carried the coins past a limit. If they are still inside, the panel
        // just waits for a tap, as the countdown was stopped when doubling began.
        if (!fnCoinsInsideLimits()) fnPleaseExitTable();
    }
}

bool ResultPanel::fnCoinsInsideLimits() const {
    const auto& player = GameConfig::game_playerInfo;
    const auto& table = GameConfig::game_table;
    // A missing player or table counts as outside the limits, so no further round is offered.
    if (!player || !table) return false;
    const double coin = player->coin();
    // Both ends belong to the range: with limits of 1000 and 50000, exactly 1000 or 50000 passes,
    // while 999 or 50001 does not.
    return coin >= table->limit_min && coin <= table->limit_max;
}

void ResultPanel::fnDarken(const plat::DisplayObjectPtr& button) {
    if (!button) return;
    m_buttonState->fnDisableAndDarkMcState(button);
}

void ResultPanel::fnLight(const plat::DisplayObjectPtr& button) {
    if (!button) return;
    m_buttonState->fnEnableMcState(button);
    // Needed besides the state change, because fnButtonCheck switches mouse input off separately
    // when the coins are outside the limits.
    button->setMouseEnabled(true);
}

// Opens or closes again, other and double together by the coin limits, adding or removing their
// click listeners to match. The lobby button is lit in either case, so a way out remains.
void ResultPanel::fnButtonCheck() {
    struct Way {
        const plat::DisplayObjectPtr& button;
        void (ResultPanel::*handler)(plat::Event&);
    };
    const Way ways[] = {{m_mcAgain, &ResultPanel::fnAgainHandler},
                        {m_mcOther, &ResultPanel::fnOtherHandler},
                        {m_mcDouble, &ResultPanel::fnDoubleHandler}};
    const bool inside = fnCoinsInsideLimits();
    for (const auto& way : ways) {
        if (!way.button) continue;
        // Built anew on each call, as in the other places that remove a click; removal therefore
        // relies on listeners matching by object and method, not by identity.
        const auto click = plat::listener(this, way.handler);
        if (inside) {
            fnLight(way.button);
            way.button->addEventListener(plat::MouseEvent::CLICK, click);
        } else {
            fnDarken(way.button);
            way.button->setMouseEnabled(false);
            way.button->removeEventListener(plat::MouseEvent::CLICK, click);
        }
    }
    if (m_mcLobby) m_buttonState->fnEnableMcState(m_mcLobby);
}

void ResultPanel::fnAgainHandler(plat::Event&) {
    fnAgain();
}

void ResultPanel::fnAgain() {
    if (m_bDestroyed || m_bLeaving) return;
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    // Lowered before the test, so a value of 3 allows two more rounds: the calls leave 2, then 1,
    // and the third reaches 0 and reports that the opponent has left.
    GameConfig::change_enemy_remind -= 1;
    if (GameConfig::change_enemy_remind <= 0) {
        message(TxtLangTransfer::ENEMY_LEAVE());
        // The panel stays open with m_bLeaving still false, so other and lobby keep working. The
        // countdown must stop, or its end would call fnAgain once more.
        fnDarken(m_mcAgain);
        if (m_mcAgain) {
            m_mcAgain->removeEventListener(plat::MouseEvent::CLICK,
                                           plat::listener(this, &ResultPanel::fnAgainHandler));
        }
        m_coDecisionTime->fnCountDownStop();
        return;
    }
    // Again and other send the same section event and differ only in these two flags. They are
    // written before fnLeave dispatches, so that its listeners can read them.
    GameConfig::bAgain = true;
    GameConfig::bOther = false;
    fnLeave(GameEvent::GAME_NEXT_SECTION_EVENT);
}

void ResultPanel::fnOtherHandler(plat::Event&) {
    if (m_bDestroyed || m_bLeaving) return;
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    GameConfig::bAgain = false;
    GameConfig::bOther = true;
    fnLeave(GameEvent::GAME_NEXT_SECTION_EVENT);
}

void ResultPanel::fnLobbyHandler(plat::Event&) {
    if (m_bDestroyed || m_bLeaving) return;
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    fnLeaveTable();
}

void ResultPanel::fnLeaveTable() {
    // Tested here as well as in fnLobbyHandler, because the OK button of the exit message calls
    // this directly, perhaps after another way on was taken.
    if (m_bDestroyed || m_bLeaving) return;
    QXZMusicHandler::fnGetInstance()->fnSelectMusic(musicConfig::GAME_MUSIC_MENU, 1);
    // Cleared before the event goes out; from here on fnCoinsInsideLimits returns false.
    GameConfig::game_table = nullptr;
    fnLeave(GameEvent::GAME_PREVIOUS_SECTION_EVENT);
}

void ResultPanel::fnLeave(const char* detail) {
    // One way on: a second tap or a late time-out in the same frame asks for nothing more.
    m_bLeaving = true;
    // Stopped ahead of the dispatch, so the countdown does not run on while the listeners change
    // the section.
    m_coDecisionTime->fnCountDownStop();
    GameEvent e(GameEvent::GAME_EVENT, detail, true);
    dispatchEvent(e);
}

void ResultPanel::fnPleaseExitTable() {
    // Nothing is left yet: the panel stays until OK is pressed, and fnLeaveTable then makes its
    // own checks.
    message(TxtLangTransfer::PLEASE_EXIT_TABLE(), plat::bind(this, &ResultPanel::fnLeaveTable));
}

void ResultPanel::fnDoubleHandler(plat::Event&) {
    // The visibility test limits doubling to once, as the button is hidden further down. It also
    // refuses a click after a match without a win.
    if (m_bDestroyed || m_bLeaving || !m_mcDouble || !m_mcDouble->visible()) return;
    // Choosing to double gives up the rematch: again goes dark and loses its click, while other
    // and lobby stay as they were.
    fnDarken(m_mcAgain);
    if (m_mcAgain) {
        m_mcAgain->removeEventListener(plat::MouseEvent::CLICK,
                                       plat::listener(this, &ResultPanel::fnAgainHandler));
    }
    m_coDecisionTime->fnCountDownStop();
    m_mcDouble->setVisible(false);
    // Attached only now, so GAME_DOUBLE_FINISH_EVENT can bring the coin check; fnDestory takes it
    // off.
    m_coDoublePanel->addEventListener(GameEvent::GAME_EVENT,
                                      plat::listener(this, &ResultPanel::fnGameEventHandler));
    const auto& record = GameConfig::game_playerRecord();
    m_coDoublePanel->fnDisplayPanel(m_nDoubleBet, record ? record->win : 0,
                                    record ? record->lose : 0);
}

void ResultPanel::fnPause() {
    m_coDecisionTime->fnPause();
    if (m_coDoublePanel->visible()) m_coDoublePanel->fnPause();
}

void ResultPanel::fnResume() {
    m_coDecisionTime->fnResume();
    if (m_coDoublePanel->visible()) m_coDoublePanel->fnResume();
}

void ResultPanel::fnDestory() {
    // Set first, so that a handler reached during the teardown returns at its first check.
    m_bDestroyed = true;
    const struct {
        const plat::DisplayObjectPtr& button;
        void (ResultPanel::*handler)(plat::Event&);
    } ways[] = {{m_mcLobby, &ResultPanel::fnLobbyHandler},
                {m_mcOther, &ResultPanel::fnOtherHandler},
                {m_mcAgain, &ResultPanel::fnAgainHandler},
                {m_mcDouble, &ResultPanel::fnDoubleHandler}};
    for (const auto& way : ways) {
        if (way.button) {
            way.button->removeEventListener(plat::MouseEvent::CLICK,
                                            plat::listener(this, way.handler));
        }
    }
    // The listeners come off before the parts are stopped and destroyed, so an event sent while
    // they shut down no longer reaches this panel. The double-up view is included even if it was
    // never opened.
    const auto handler = plat::listener(this, &ResultPanel::fnGameEventHandler);
    m_coDoublePanel->removeEventListener(GameEvent::GAME_EVENT, handler);
    m_coDecisionTime->removeEventListener(GameEvent::GAME_EVENT, handler);
    m_coExpBar->removeEventListener(GameEvent::GAME_EVENT, handler);
    m_coDecisionTime->fnCountDownStop();
    m_coDecisionTime->fnDestory();
    m_coExpBar->fnDestory();
    m_coLevelUp->fnDestory();
    m_coDoublePanel->fnDestory();
}
