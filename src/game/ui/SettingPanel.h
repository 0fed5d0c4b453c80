#pragma once
#include <memory>
#include <string>

#include "platform/display/Container.h"

namespace plat {
class Clip;
class Event;
class TextField;
}  // namespace plat

class HelpPanel;
class NetEvent;
class SoundPanel;

// The settings gear on every screen but the opening and matchmaking ones, and the sheet it
// opens: the music and sound switches, help, and the prize-code entry.
class SettingPanel : public plat::Container {
  public:
    static constexpr int SN_LENGTH = 18;

    void construct() override;

    plat::DisplayObjectPtr m_mc;            // the gear
    std::shared_ptr<plat::Container> m_sp;  // the sheet group
    std::shared_ptr<plat::Clip> m_mcBase;
    std::shared_ptr<SoundPanel> m_soundPanel;
    std::shared_ptr<HelpPanel> m_helpPanel;
    std::string m_strSerialNumber;  // the code last sent

  private:
    void fnGearHandler(plat::Event&);
    void fnOkHandler(plat::Event&);
    void onPrizeDraw(NetEvent& event);
    void onPrizeDrawFail(NetEvent& event);

    std::shared_ptr<plat::TextField> m_txtInput;
    std::shared_ptr<plat::TextField> m_txtMsg;
    bool m_bDrawing = false;  // a draw is in flight: a second OK sends nothing
};
