/*
 * Signs a new player up, either by a nickname checked here first or by a Facebook login whose
 * profile is sent instead. fnDisplayPanel builds the form; onOk and onFacebook both refuse to go
 * on without the consent mark. Each route keeps what it sends in a member, so that a reconnect
 * event can send the request again until a reply takes that listener off. Success on either route
 * ends in signedIn, which announces it with an event on the panel. fnDestory takes the panel's
 * listeners off the shared event bus.
 */
#include "ui/NicknamePanel.h"

#include "FB/FacebookConnect.h"
#include "FB/FacebookController.h"
#include "GameConfig.h"
#include "Protocol.h"
#include "SessionManager.h"
#include "base/ZoDisableTextField.h"
#include "event/GameEvent.h"
#include "handler/QXZSoundHandler.h"
#include "lib/MultiLanguagleUISelect.h"
#include "lib/TxtLangTransfer.h"
#include "lib/net/NetEvent.h"
#include "model/FBSignupInfo.h"
#include "model/SignupInfo.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/FacebookService.h"
#include "ui/ErrorMessagePanel.h"
#include "ui/RegulationPanel.h"
#include "util/EventManager.h"
#include "util/GameBus.h"
#include "util/LocalSaver.h"
#include "util/RegExpHelper.h"

namespace {

void analyticsEvent(const std::string& category, const std::string& action) {
    auto analytics = plat::platform().analytics;
    // Analytics is optional: with no service, or one that reports no support, the event is
    // dropped.
    if (analytics && analytics->supported()) analytics->event(category, action);
}

// Ideographs U+4E00..U+9FA5, ASCII letters and ASCII digits, one character at a time.
bool legalNickname(const std::string& name) {
    // One character outside the three sets rejects the whole name: "Guest12" passes, "Guest 12"
    // fails at the space. An empty name would pass, but onOk turns it away before asking.
    for (const auto& c : RegExpHelper::characters(name)) {
        if (!RegExpHelper::matchChinese(c) && !RegExpHelper::matchEnglish(c) &&
            !RegExpHelper::matchNumber(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void NicknamePanel::construct() {
    Container::construct();
}

void NicknamePanel::fnDisplayPanel() {
    if (m_mcForm) {  // made once; a second call only shows it
        setVisible(true);
        return;
    }
    auto& art = *plat::platform().art;
    m_mcForm = art.createAs<plat::Clip>("Poker_Nickname_Panel");
    m_mcForm->setName("form");
    addChild(m_mcForm);
    m_txtMsg = m_mcForm->getChildByNameAs<plat::TextField>("txt_msg");
    m_txtError = m_mcForm->getChildByNameAs<plat::TextField>("txt_error");
    m_txtInput = m_mcForm->getChildByNameAs<plat::TextField>("txt_input");
    m_btnFb = m_mcForm->getChildByName("btn_fb");
    m_btnRegulation = m_mcForm->getChildByName("btn_regulation");
    m_mcConsent = m_mcForm->getChildByName("regulation");
    if (auto box = std::dynamic_pointer_cast<plat::Container>(m_mcConsent)) {
        m_mcCheck = box->getChildByName("check");
        // With the children closed to the mouse, a tap on the mark or the box counts as a tap on
        // m_mcConsent, which carries the listener.
        box->setMouseChildren(false);
    }

    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_btnFb);
    ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_btnRegulation);
    if (m_btnFb) {
        m_btnFb->addEventListener(plat::MouseEvent::CLICK,
                                  plat::listener(this, &NicknamePanel::onFacebook));
    }
    if (m_btnRegulation) {
        m_btnRegulation->addEventListener(plat::MouseEvent::CLICK,
                                          plat::listener(this, &NicknamePanel::onRegulation));
    }
    if (m_mcConsent) {
        m_mcConsent->addEventListener(plat::MouseEvent::CLICK,
                                      plat::listener(this, &NicknamePanel::onConsent));
    }

    if (m_txtError) m_txtError->setVisible(false);
    if (m_txtMsg) m_txtMsg->setText(TxtLangTransfer::INPUT_NICKNAME());
    setVisible(true);
    if (m_txtInput) {
        m_txtInput->setType(plat::TextFieldType::Input);
        m_txtInput->setMaxChars(NICKNAME_LIMIT);
        // "Guest" and the identifier's last four hexadecimal digits.
        const std::string& id = GameConfig::UUID();
        // For the identifier "0123456789abcdef", characters 12 to 15 give "Guestcdef". One shorter
        // than 16 gives plain "Guest"; without the size test, substr would throw on fewer than 12
        // characters.
        m_txtInput->setText("Guest" + (id.size() >= 16 ? id.substr(12, 4) : std::string()));
    }

    // The OK of the display language takes the place of the two-language clip.
    auto ok = m_mcForm->getChildByNameAs<plat::Container>("btn_ok");
    if (ok) {
        m_btnOk = MultiLanguagleUISelect::fnMultiLanguageUi(ok);
        if (m_btnOk) {
            ZoDisableTextField::fnSetButtonAndDisableAllTextField(m_btnOk);
            m_mcForm->addChild(m_btnOk);
            // As a direct child of the form, the chosen button takes the clip's own position,
            // which is in the same coordinates.
            m_btnOk->setPosition(ok->x(), ok->y());
            m_btnOk->addEventListener(plat::MouseEvent::CLICK,
                                      plat::listener(this, &NicknamePanel::onOk));
        }
    }
}

// Which of these listeners is registered depends on how far a sign-up has got, so all three are
// removed.
void NicknamePanel::fnDestory() {
    auto& bus = EventManager::instance();
    bus.remove(GameEvent::GAME_RECONNECT_EVENT, plat::listener(this, &NicknamePanel::fnSignup));
    bus.remove(GameEvent::GAME_RECONNECT_EVENT,
               plat::listener(this, &NicknamePanel::fnFacebookSignupAgain));
    bus.remove(GameEvent::EVENT_FACEBOOK_COMPLETE,
               plat::listener(this, &NicknamePanel::onFacebookComplete));
}

bool NicknamePanel::consented() const {
    // The visibility of the check mark is the only record of consent. Without that clip the answer
    // is false, and both ways to sign up stay closed.
    return m_mcCheck && m_mcCheck->visible();
}

void NicknamePanel::fnShowError(const std::string& text) {
    if (!m_txtError) return;
    m_txtError->setText(text);
    m_txtError->setVisible(true);
}

void NicknamePanel::onOk(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    // Clears the error of the last attempt first, so it does not stay beside a name that is now
    // accepted.
    if (m_txtError) m_txtError->setVisible(false);
    const std::string name = m_txtInput ? m_txtInput->text() : std::string();
    if (name.empty()) return;
    // Counts code points, not bytes: a Chinese character takes three bytes in UTF-8 but uses up
    // one place of the limit. The input field has the same limit through setMaxChars.
    if (RegExpHelper::codePoints(name).size() > static_cast<std::size_t>(NICKNAME_LIMIT)) {
        fnShowError(TxtLangTransfer::NICKNAME_EXCEED_LIMIT());
        return;
    }
    if (!legalNickname(name)) {
        fnShowError(TxtLangTransfer::NICKNAME_ILLEGAL());
        return;
    }
    if (!consented()) {
        fnShowError(TxtLangTransfer::REGULATION_UNCHECK());
        return;
    }
    // Kept because fnSignup may send it again after a reconnect, when the input field could
    // already hold another text.
    m_strNickname = name;
    sendSignup();
}

void NicknamePanel::onConsent(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    if (m_mcCheck) m_mcCheck->setVisible(!m_mcCheck->visible());
}

void NicknamePanel::onRegulation(plat::Event&) {
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    // Made at the first tap and kept; later taps show the same sheet again.
    if (!m_coRegulation) {
        m_coRegulation = plat::create<RegulationPanel>();
        m_coRegulation->setName("regulation_sheet");
        m_coRegulation->setY(-50);
        addChild(m_coRegulation);
    }
    m_coRegulation->fnDisplay();
}

void NicknamePanel::onFacebook(plat::Event&) {
    if (!consented()) {
        fnShowError(TxtLangTransfer::REGULATION_UNCHECK());
        return;
    }
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound000();
    if (!FacebookConnect::instance().isSupport()) {
        // Without Facebook the nickname stays the way to sign up.
        plat::trace("NicknamePanel: Facebook is not supported on this device");
        return;
    }
    // Registered before the login opens, so that a completion raised while it opens is not missed.
    EventManager::instance().register_(GameEvent::EVENT_FACEBOOK_COMPLETE,
                                       plat::listener(this, &NicknamePanel::onFacebookComplete));
    FacebookController::instance()->open();
}

void NicknamePanel::onFacebookComplete(plat::Event&) {
    // One login leads to one sign-up: without this, a later completion on the shared bus would
    // start another.
    EventManager::instance().remove(GameEvent::EVENT_FACEBOOK_COMPLETE,
                                    plat::listener(this, &NicknamePanel::onFacebookComplete));
    auto flow = FacebookController::instance();
    // Either part of the login's data may be missing; its fields then keep the defaults of
    // FacebookProfile. A profile without an age range is sent with a minimum age of 0.
    FacebookProfile profile;
    if (const auto& self = flow->self()) {
        profile.fb_id = self->id;
        profile.fb_name = self->name;
    }
    if (const auto& info = flow->info()) {
        profile.gender = info->gender;
        profile.age_range_min = info->age_range ? info->age_range->min : 0;
        profile.email = info->email;
    }
    profile.friends = flow->friendIDs();
    fnFacebookSignup(profile);
}

void NicknamePanel::fnSignup(plat::Event&) {
    sendSignup();
}

void NicknamePanel::sendSignup() {
    // If the connection is lost before the reply, the reconnect event calls fnSignup, which sends
    // the same name again. onSignupReply ends this.
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                       plat::listener(this, &NicknamePanel::fnSignup));
    GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    SessionManager::instance().request(
        Protocol::USER_SIGNUP,
        {{"uuid", GameConfig::UUID()}, {"name", m_strNickname}, {"device", GameConfig::DEVICE()}},
        plat::bind(this, &NicknamePanel::onSignupReply),
        plat::bind(this, &NicknamePanel::onFailure));
}

void NicknamePanel::onSignupReply(NetEvent& e) {
    // Any reply, also a refusal, settles the request, so a later reconnect must not repeat it.
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &NicknamePanel::fnSignup));
    GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
    const SignupInfo info(JsonValue(e.text()));
    if (info.result == 1) {
        // The marker is saved before signedIn, so whoever hears that event already finds it
        // stored.
        LocalSaver::instance().save("FIRST_SIGN_IN", std::string("FIRST_SIGN_IN"));
        signedIn();
        analyticsEvent("App", "First Sign In");
    } else if (info.result == -3) {
        // The name passed the checks here but is taken on the server; the form stays open, and the
        // next OK sends whatever name is then entered.
        fnShowError(TxtLangTransfer::NICKNAME_ALREADY_USE());
    }
    // -2 and every other code: the form stays for another try.
}

void NicknamePanel::fnFacebookSignup(const FacebookProfile& profile) {
    m_strNickname = profile.fb_name;
    // The profile is stored whole, so a resend after a reconnect does not need the Facebook
    // login's data again.
    m_fbProfile = profile;
    sendFacebookSignup();
}

void NicknamePanel::fnFacebookSignupAgain(plat::Event&) {
    sendFacebookSignup();
}

// Serves both the first send and a resend. The stored profile is used each time, while the access
// token is read anew from FacebookConnect, so a resend carries the token held at that moment.
void NicknamePanel::sendFacebookSignup() {
    EventManager::instance().register_(GameEvent::GAME_RECONNECT_EVENT,
                                       plat::listener(this, &NicknamePanel::fnFacebookSignupAgain));
    GameBus::fnTrigger(GameEvent::GAME_LOADING_DISPLAY_EVENT);
    const FacebookProfile& p = m_fbProfile;
    SessionManager::instance().request(
        Protocol::FACEBOOK_SIGNUP,
        {{"uuid", GameConfig::UUID()},
         {"device", GameConfig::DEVICE()},
         {"fb_id", p.fb_id},
         {"fb_name", p.fb_name},
         {"gender", p.gender},
         {"age_range_min", p.age_range_min},
         {"email", p.email},
         {"friends", p.friends},
         // The server checks that the token is this Facebook id's; it is never kept here.
         {"fb_token", FacebookConnect::instance().accessToken()}},
        plat::bind(this, &NicknamePanel::onFacebookSignupReply),
        plat::bind(this, &NicknamePanel::onFailure));
}

void NicknamePanel::onFacebookSignupReply(NetEvent& e) {
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(this, &NicknamePanel::fnFacebookSignupAgain));
    GameBus::fnTrigger(GameEvent::GAME_LOADING_HIDE_EVENT);
    const FBSignupInfo info(JsonValue(e.text()));
    // Result 1 may bring an identifier to take over, which is set before signedIn so that what
    // follows already uses it. Result 2 keeps the device's identifier and is the one counted in
    // analytics as a first sign-in. Any other code is posted as an error with the raw reply, and
    // the form stays.
    if (info.result == 1) {
        // Only another account's identifier replaces the one this device has.
        if (info.uuid && !info.uuid->empty() && *info.uuid != GameConfig::UUID())
            GameConfig::UUID(*info.uuid);
        LocalSaver::instance().save("FIRST_SIGN_IN", std::string("FIRST_SIGN_IN"));
        signedIn();
    } else if (info.result == 2) {
        LocalSaver::instance().save("FIRST_SIGN_IN", std::string("FIRST_SIGN_IN"));
        analyticsEvent("App", " FB First Sign In");
        signedIn();
    } else {
        ErrorMessagePanel::fnPost("on FB Signup " + e.text());
    }
}

// Shared by both routes and only logs. The reconnect listener stays registered, so the next
// reconnect event sends the request again.
void NicknamePanel::onFailure(NetEvent& e) {
    plat::trace("NicknamePanel: route " + std::to_string(e.protocol) + " failed (" + e.type() +
                ")");
}

void NicknamePanel::signedIn() {
    // Dispatched on the panel itself and not on the shared bus, so the owner has to listen on this
    // object, for GAME_EVENT. The second argument tells it that the sign-in is done.
    GameEvent done(GameEvent::GAME_EVENT, GameEvent::GAME_SIGNIN_EVENT);
    dispatchEvent(done);
}
