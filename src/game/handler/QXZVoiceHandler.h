#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "util/collection/ZoHashMap.h"

namespace plat {
class HttpLoad;
class Sound;
class SoundChannel;
class SoundLoad;
class Timer;
}  // namespace plat

// A player of spoken clips listed per screen in an XML file and played by name. Nothing in
// the app gives it a list, so it stays idle; the switcher pauses, resumes and destroys it
// with the other players, and screens listen to it. Listeners hold their owners weakly,
// as on every dispatcher: a dropped screen is neither kept alive nor reached.
class QXZVoiceHandler : public plat::EventDispatcher {
  public:
    static std::shared_ptr<QXZVoiceHandler> fnGetInstance();
    // Destroys the one player and makes a new one.
    static std::shared_ptr<QXZVoiceHandler> fnReCreateInstance();

    double m_nVolume() const { return m_volume; }
    void m_nVolume(double volume);

    // Loads the list file at address and then the clips of the section's element.
    void fnLoadXMLFile(const std::string& address, const std::string& section);
    void fnDownloadStart();
    void fnPlayVoice(const std::string& name);
    void fnStopVoice();
    void fnPauseVoice();
    void fnResume();
    void fnDestory();

    bool downloadsComplete() const { return m_complete; }
    const ZoHashMap<std::string, std::shared_ptr<plat::Sound>>& clips() const { return m_clips; }

    static void fnResetForTest();

  private:
    using VoiceList = std::vector<std::pair<std::string, std::string>>;  // name, address

    void onListLoaded(const std::string& body);
    void onListFailed();
    void loadNext();
    void onPollTick(plat::Event& e);
    void dispatchVoice(const std::string& detail);
    void startClip(double fromMs);
    void onClipEnd(const std::weak_ptr<plat::SoundChannel>& channel);

    double m_volume = 1;
    std::string m_section;
    std::optional<VoiceList> m_list;  // none until a list names the section
    int32_t m_index = 0;
    bool m_complete = false;
    ZoHashMap<std::string, std::shared_ptr<plat::Sound>> m_clips;
    std::shared_ptr<plat::Sound> m_current;
    std::shared_ptr<plat::SoundChannel> m_channel;
    double m_position = 0;
    std::shared_ptr<plat::Timer> m_pollTimer;
    std::shared_ptr<plat::HttpLoad> m_listLoad;
    std::shared_ptr<plat::SoundLoad> m_clipLoad;
};
