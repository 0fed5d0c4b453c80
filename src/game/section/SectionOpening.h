#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "base/QXZSectionBase.h"
#include "lib/net/SessionInfo.h"

namespace plat {
class Clip;
class Rect;
class TextField;
}  // namespace plat

class NetEvent;
class NicknamePanel;
class VersionInfo;

// The first screen: the splash, the device identifier, and the start-up chain of server
// calls (version, first-run sign-up, sign-in, tables, store products, store key). The tap
// that starts the game is armed once the tables are in; "GAME_OPENING_LOAD_COMPLETE"
// announces the store key.
//
// Each step of the chain is a sending step of the retry convention, and its reply or
// retry carries the chain on: the chain finishes even after the screen has been left, so
// leaving keeps the chain's registrations while it drops everything the screen shows.
class SectionOpening : public QXZSectionBase {
  public:
    static constexpr std::int64_t SPLASH_MS = 3000;
    static constexpr std::int64_t SPLASH_FADE_MS = 1500;
    static constexpr std::int64_t BLINK_MS = 1500;

    void construct() override;
    void fnResize() override;
    void fnExit() override;

    // The chain's steps, in order.
    void fnVersion(plat::Event&);
    void fnSignin(plat::Event&);
    void fnTableList(plat::Event&);
    void fnIAPProduct(plat::Event&);
    void fnIAPKey(plat::Event&);

    // Whether a server version text is newer than the app's: the three parts compared in
    // order, a missing or unreadable part counting 0.
    static bool fnIsNewerVersion(const std::string& server, const std::string& app);

    const std::shared_ptr<NicknamePanel>& nicknamePanel() const { return m_coNickname; }

  private:
    using Step = void (SectionOpening::*)(plat::Event&);
    using Reply = void (SectionOpening::*)(NetEvent&);

    void onAddedToStage(plat::Event&);
    void fnSplashFade();
    void fnAfterSplash();
    void fnLogin();
    void onNicknameEvent(plat::Event& e);
    void fnSend(Step step, std::int32_t protocol, NetParams params, Reply reply);
    void fnReplied(Step step);
    void fnError(const std::string& text);
    std::string fnToken() const;

    void onVersion(NetEvent& e);
    void onSignin(NetEvent& e);
    void onTableList(NetEvent& e);
    void onIAPProduct(NetEvent& e);
    void onIAPKey(NetEvent& e);
    void onFailure(NetEvent& e);

    void fnOpenUpdatePage();
    void onStartTap(plat::Event&);
    void fnBlinkOut();
    void fnBlinkIn();

    std::shared_ptr<plat::Clip> m_mcBg;
    std::shared_ptr<plat::Clip> m_mcStartText;
    std::shared_ptr<plat::TextField> m_txtVersion;
    std::shared_ptr<plat::TextField> m_txtUUID;
    std::shared_ptr<NicknamePanel> m_coNickname;
    std::shared_ptr<plat::Container> m_spSplash;
    std::shared_ptr<plat::Rect> m_spSplashWhite;
    plat::DisplayObjectPtr m_mcSplash;
    std::shared_ptr<VersionInfo> m_versionInfo;
    std::uint64_t m_splashTimer = 0;
    bool m_bExited = false;
};
