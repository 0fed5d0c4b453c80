/*
 * Loads a named set of voice clips from an XML list and plays them one at a time. fnLoadXMLFile
 * fetches the list, onListLoaded picks the name and url pairs of one section, and loadNext loads
 * the clips one after another, moving m_index along until the complete event is sent. fnPlayVoice
 * then finds a clip by name and answers with a finished or a missing-name event. Both loads and
 * the channel are members, so a new list or a teardown can cancel what is under way.
 */
#include "handler/QXZVoiceHandler.h"

#include "event/QXZVoiceEvent.h"
#include "platform/audio/SoundSystem.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/net/Http.h"
#include "platform/text/XmlDocument.h"
#include "platform/time/Timer.h"

namespace {
constexpr double kPollMs = 500;

std::shared_ptr<QXZVoiceHandler>& instanceSlot() {
    static std::shared_ptr<QXZVoiceHandler> instance;
    return instance;
}
}  // namespace

std::shared_ptr<QXZVoiceHandler> QXZVoiceHandler::fnGetInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = plat::create<QXZVoiceHandler>();
    return slot;
}

// The old player is shut down before it is replaced, which also removes its listeners, so callers
// must register again on the returned one.
std::shared_ptr<QXZVoiceHandler> QXZVoiceHandler::fnReCreateInstance() {
    if (auto& slot = instanceSlot()) slot->fnDestory();
    instanceSlot() = plat::create<QXZVoiceHandler>();
    return instanceSlot();
}

void QXZVoiceHandler::fnResetForTest() {
    if (auto& slot = instanceSlot()) slot->fnDestory();
    instanceSlot().reset();
}

// Applies to the clip now playing as well as to later ones, which startClip begins at m_volume.
void QXZVoiceHandler::m_nVolume(double volume) {
    m_volume = volume;
    if (m_channel) m_channel->setVolume(volume);
}

// Clears the clips and progress of the previous list before asking for the new one, so names from
// the old list stop playing until the new one supplies them.
void QXZVoiceHandler::fnLoadXMLFile(const std::string& address, const std::string& section) {
    m_list.reset();
    m_index = 0;
    m_complete = false;
    m_clips.clear();
    m_section = section;
    if (m_listLoad) m_listLoad->abandon();
    m_listLoad.reset();
    // A clip chain of the previous list would step through the new one.
    if (m_clipLoad) m_clipLoad->abandon();
    m_clipLoad.reset();
    auto http = plat::hasPlatform() ? plat::platform().http : nullptr;
    if (!http) {
        onListFailed();
        return;
    }
    auto self = this->self<QXZVoiceHandler>();
    plat::HttpHandlers handlers;
    handlers.onComplete = [self](const std::string& body) { self->onListLoaded(body); };
    handlers.onIOError = [self](const std::string&) { self->onListFailed(); };
    std::string refusal;
    m_listLoad = http->start({"GET", address, {}, {}}, std::move(handlers), refusal);
    // A refused request is treated as a failed one, so listeners still get the complete event,
    // with no clips loaded.
    if (!m_listLoad) {
        plat::trace("QXZVoiceHandler: cannot load the voice list: " + refusal);
        onListFailed();
    }
}

void QXZVoiceHandler::onListLoaded(const std::string& body) {
    m_listLoad.reset();
    std::string error;
    auto root = plat::XmlDocument::parse(body, &error);
    if (!root) {
        plat::trace("QXZVoiceHandler: bad voice list: " + error);
        onListFailed();
        return;
    }
    const auto* element = root->child(m_section);
    if (!element) return;  // no entry for the section: the list stays missing
    VoiceList list;
    for (const auto* voice : element->childrenNamed("voice")) {
        list.emplace_back(voice->attribute("name"), voice->attribute("url"));
    }
    m_list = std::move(list);
    fnDownloadStart();
}

// A list that can't be read counts as empty, so the downloads are done at once.
void QXZVoiceHandler::onListFailed() {
    m_listLoad.reset();
    m_list = VoiceList{};
    fnDownloadStart();
}

// May be called before the list has arrived: it then starts a 500 ms timer whose ticks call it
// again. Once the list is there it stops the timer and starts the clip chain, unless one is
// running or all is done.
void QXZVoiceHandler::fnDownloadStart() {
    if (m_complete) return;
    if (!m_list) {
        if (!m_pollTimer) {
            m_pollTimer = plat::create<plat::Timer>(kPollMs, 0);
            m_pollTimer->addEventListener(plat::TimerEvent::TIMER,
                                          plat::listener(this, &QXZVoiceHandler::onPollTick));
        }
        if (!m_pollTimer->running()) m_pollTimer->start();
        return;
    }
    if (m_pollTimer) m_pollTimer->stop();
    if (m_clipLoad) return;  // the chain of clip loads is under way
    loadNext();
}

void QXZVoiceHandler::onPollTick(plat::Event&) {
    fnDownloadStart();
}

// Handles one entry per call. With three entries the index runs 0, 1, 2 and the call at 3 sends
// the complete event; an empty list sends it on the first call.
void QXZVoiceHandler::loadNext() {
    if (m_index >= static_cast<int32_t>(m_list->size())) {
        m_complete = true;
        dispatchVoice(QXZVoiceEvent::VOICE_DOWNLOAD_COMPLETE);
        return;
    }
    auto sound = plat::platform().sound;
    const auto& entry = (*m_list)[static_cast<std::size_t>(m_index)];
    const std::string name = entry.first;
    const std::string url = entry.second;
    // Captures the bare pointer; the load handlers that copy it also hold self, which keeps the
    // player alive until they run.
    auto next = [this] {
        m_clipLoad.reset();
        ++m_index;
        loadNext();
    };
    // Without a sound system each entry is skipped in turn, so the chain still reaches its
    // complete event.
    if (!sound) {
        next();
        return;
    }
    auto self = this->self<QXZVoiceHandler>();
    plat::SoundLoadHandlers handlers;
    handlers.onComplete = [self, name, next](std::shared_ptr<plat::Sound> clip) {
        self->m_clips.put(name, std::move(clip));
        next();
    };
    handlers.onIOError = [self, next](const std::string&) { next(); };  // skipped
    m_clipLoad = sound->loadMusic(url, std::move(handlers));
}

void QXZVoiceHandler::dispatchVoice(const std::string& detail) {
    QXZVoiceEvent e(QXZVoiceEvent::VOICE_EVENT, detail);
    dispatchEvent(e);
}

void QXZVoiceHandler::fnPlayVoice(const std::string& name) {
    // The running clip stops even when the requested name turns out to be missing.
    if (m_channel) m_channel->stop();
    auto clip = m_clips.get(name);
    if (!clip) {
        QXZVoiceEvent e(QXZVoiceEvent::VOICE_EVENT, QXZVoiceEvent::VOICE_NULL);
        e.m_eventArgs = name;
        dispatchEvent(e);
        return;
    }
    m_current = clip;
    // Forgets the place of an earlier pause, which belonged to another play.
    m_position = 0;
    startClip(0);
}

void QXZVoiceHandler::startClip(double fromMs) {
    auto sound = plat::platform().sound;
    if (!sound || !m_current) return;
    auto self = this->self<QXZVoiceHandler>();
    // The end notice holds the player weakly: the player holds the channel.
    auto holder = std::make_shared<std::weak_ptr<plat::SoundChannel>>();
    m_channel = sound->play(m_current, fromMs, m_volume, [weak = std::weak_ptr(self), holder] {
        if (auto me = weak.lock()) me->onClipEnd(*holder);
    });
    *holder = m_channel;
}

void QXZVoiceHandler::onClipEnd(const std::weak_ptr<plat::SoundChannel>& channel) {
    // The end of a clip that a newer one has replaced isn't reported.
    if (channel.lock() != m_channel) return;
    dispatchVoice(QXZVoiceEvent::VOICE_PLAY_FINISHED);
}

// Clears the clip as well as the channel, so fnResume has nothing to continue.
void QXZVoiceHandler::fnStopVoice() {
    if (m_channel) m_channel->stop();
    m_channel.reset();
    m_current.reset();
}

void QXZVoiceHandler::fnPauseVoice() {
    // A second pause must not overwrite the kept position with that of a stopped channel.
    if (!m_channel || !m_channel->playing()) return;
    m_position = m_channel->position();
    m_channel->stop();
}

void QXZVoiceHandler::fnResume() {
    if (!m_current || !m_channel || m_channel->playing()) return;
    startClip(m_position);
}

// Stops the timer and abandons the loads before removing listeners, so no later step works on a
// player that has been shut down. The loaded clips stay in m_clips.
void QXZVoiceHandler::fnDestory() {
    if (m_pollTimer) m_pollTimer->stop();
    m_pollTimer.reset();
    if (m_listLoad) m_listLoad->abandon();
    m_listLoad.reset();
    if (m_clipLoad) m_clipLoad->abandon();
    m_clipLoad.reset();
    fnStopVoice();
    removeAllEventListeners();
    m_position = 0;
    m_index = 0;
}
