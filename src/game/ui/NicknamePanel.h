#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.h"

namespace plat {
class Clip;
class TextField;
}  // namespace plat

class NetEvent;
class RegulationPanel;

// The first run's sign-up form: a nickname with the consent to the rules of play, or the
// Facebook path. Reports a finished sign-up by dispatching on itself (not bubbling) a
// "GAME_EVENT" with detail "GAME_SIGNIN_EVENT".
class NicknamePanel : public plat::Container {
  public:
    static constexpr int NICKNAME_LIMIT = 14;

    // What the Facebook flow knows of the player, sent with the Facebook sign-up.
    struct FacebookProfile {
        std::string fb_id;
        std::string fb_name;
        std::string gender;
        std::int32_t age_range_min = 0;
        std::string email;
        std::vector<std::string> friends;  // the friends' Facebook ids, in order
    };

    void construct() override;

    // Prepares and shows the form; called once, by the opening screen on the first run.
    void fnDisplayPanel();
    // Drops the panel's bus registrations; the opening screen calls it when it is left.
    void fnDestory();

    // The sign-up step of the retry convention ("/users/signup").
    void fnSignup(plat::Event&);
    // The Facebook sign-up step ("/users/facebook_signup"), once the Facebook flow has
    // read the profile and friend list of a player with no game account.
    void fnFacebookSignup(const FacebookProfile& profile);
    // Its retry: the same profile sent again.
    void fnFacebookSignupAgain(plat::Event&);

    const std::string& nickname() const { return m_strNickname; }
    const std::shared_ptr<plat::Clip>& form() const { return m_mcForm; }
    const std::shared_ptr<RegulationPanel>& regulation() const { return m_coRegulation; }

  private:
    void onOk(plat::Event&);
    void onConsent(plat::Event&);
    void onRegulation(plat::Event&);
    void onFacebook(plat::Event&);
    void onFacebookComplete(plat::Event&);
    void sendFacebookSignup();
    void onSignupReply(NetEvent& e);
    void onFacebookSignupReply(NetEvent& e);
    void onFailure(NetEvent& e);
    void sendSignup();
    void fnShowError(const std::string& text);
    bool consented() const;
    void signedIn();

    std::string m_strNickname;
    FacebookProfile m_fbProfile;
    std::shared_ptr<plat::Clip> m_mcForm;
    std::shared_ptr<plat::TextField> m_txtMsg;
    std::shared_ptr<plat::TextField> m_txtError;
    std::shared_ptr<plat::TextField> m_txtInput;
    plat::DisplayObjectPtr m_btnFb;
    plat::DisplayObjectPtr m_btnRegulation;
    plat::DisplayObjectPtr m_mcConsent;
    plat::DisplayObjectPtr m_mcCheck;
    plat::DisplayObjectPtr m_btnOk;  // the language's child of the form's "btn_ok"
    std::shared_ptr<RegulationPanel> m_coRegulation;
};
