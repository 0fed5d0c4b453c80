/*
 * Runs the frame in which one screen replaces another. Events from the screen, the status
 * controller and the debug bar all arrive at fnGameEventHandler, which leaves the old screen,
 * changes the current name and calls fnSelectSection. That method is empty here; a derived
 * switcher overrides it and can hand its new screen to attachSection, which needs the screen layer
 * to exist already.
 */
#include "base/SectionAllBase.h"

#include <any>

#include "GameConfig.h"
#include "base/QXZSectionStatusController.h"
#include "base/QXZVirtualControllerBar.h"
#include "event/GameEvent.h"
#include "handler/QXZMusicHandler.h"
#include "handler/QXZSoundHandler.h"
#include "handler/QXZVoiceHandler.h"
#include "lib/QXZModeCheck.h"
#include "lib/QXZShakeStage.h"
#include "platform/core/Platform.h"
#include "platform/display/Rect.h"
#include "platform/services/AnalyticsService.h"

void SectionAllBase::construct() {
    Container::construct();
    auto black = plat::create<plat::Rect>(1200, 1280, 0x000000, 1.0);
    black->setName("background");
    // Added first, so it lies beneath children added later.
    addChild(black);
    m_statusController = QXZSectionStatusController::fnGetInstance();
    m_statusController->addEventListener(GameEvent::GAME_EVENT,
                                         plat::listener(this, &SectionAllBase::fnGameEventHandler));
    if (QXZModeCheck::isDebugBuild()) {
        m_controlBar = plat::create<QXZVirtualControllerBar>();
        m_controlBar->addEventListener(GameEvent::GAME_EVENT,
                                       plat::listener(this, &SectionAllBase::fnGameEventHandler));
    }
}

void SectionAllBase::fnGameEventHandler(plat::Event& e) {
    auto* ge = dynamic_cast<GameEvent*>(&e);
    if (!ge) return;
    const std::string& detail = ge->detail();
    if (detail == GameEvent::GAME_NEXT_SECTION_EVENT) {
        // The next name is optional: without arguments, the name already stored is used. Text may
        // come as std::string or const char*, since any_cast matches the exact type; other types
        // leave the name unchanged.
        if (ge->m_eventArgs.has_value()) {
            if (auto* name = std::any_cast<std::string>(&ge->m_eventArgs))
                m_strNextSection = *name;
            else if (auto* cname = std::any_cast<const char*>(&ge->m_eventArgs))
                m_strNextSection = *cname;
        }
        fnNextSection();
        // By now m_coSection is the newly selected screen, so this lays out the new one, not the
        // one just left.
        fnResize();
    } else if (detail == GameEvent::GAME_PREVIOUS_SECTION_EVENT) {
        fnPreviousSection();
        fnResize();
    } else if (detail == GameEvent::GAME_EXIT_EVENT) {
        fnExit();
    } else if (detail == GameEvent::GAME_SHAKE_STAGE_EVENT) {
        fnShakeStage();
    } else if (detail == GameEvent::GAME_ADD_TO_STAGE_EVENT) {
        // Child 0 is the lowest and oldest in the layer. With two children it goes once the new
        // screen is on stage; a lone screen stays.
        if (m_spSection && m_spSection->numChildren() > 1) m_spSection->removeChildAt(0);
    }
    // retry, replay, pause, resume and skip are ignored
}

void SectionAllBase::fnNextSection() {
    // Leaving comes first because fnExit clears m_coSection and the layer; after selection it
    // would tear down the new screen.
    fnExit();
    m_strCurrentSection = m_strNextSection;
    fnSelectSection();
}

void SectionAllBase::fnPreviousSection() {
    fnExit();
    m_strCurrentSection = m_strPreviousSection;
    fnSelectSection();
}

void SectionAllBase::fnResize() {
    if (m_coSection) m_coSection->fnResize();
}

void SectionAllBase::fnExit() {
    const auto handler = plat::listener(this, &SectionAllBase::fnGameEventHandler);
    // Runs on the first exit only: the pointer is cleared here, and construct is what sets it.
    if (m_statusController) {
        m_statusController->fnDestory();
        m_statusController->removeEventListener(GameEvent::GAME_EVENT, handler);
        m_statusController.reset();
        if (m_controlBar) m_controlBar->removeEventListener(GameEvent::GAME_EVENT, handler);
        m_controlBar.reset();
    }
    if (m_coSection) {
        // The screen may be dispatching right now; the dispatch keeps it alive until it ends.
        m_coSection->fnExit();
        m_coSection->removeEventListener(GameEvent::GAME_EVENT, handler);
        m_coSection.reset();
    }
    if (m_spSection) m_spSection->removeChildren();
}

void SectionAllBase::fnShakeStage() {
    if (!m_coSection) return;
    // Made on the first shake and reused for later ones.
    if (!m_shake) m_shake = plat::create<QXZShakeStage>();
    m_shake->fnShake(m_coSection);
}

void SectionAllBase::fnPause() {
    QXZSoundHandler::fnGetInstance()->fnPauseSound();
    QXZMusicHandler::fnGetInstance()->fnPauseMusic();
    QXZVoiceHandler::fnGetInstance()->fnPauseVoice();
    if (m_coSection) m_coSection->fnPause();
}

void SectionAllBase::fnResume() {
    QXZSoundHandler::fnGetInstance()->fnResume();
    QXZMusicHandler::fnGetInstance()->fnResume();
    QXZVoiceHandler::fnGetInstance()->fnResume();
    if (m_coSection) m_coSection->fnResume();
}

void SectionAllBase::fnAddGoogleAnalytics() {
    // Reporting is optional: without a platform or a supported service the screen change goes on
    // unreported.
    if (!plat::hasPlatform()) return;
    auto analytics = plat::platform().analytics;
    if (!analytics || !analytics->supported()) return;
    analytics->screenView(m_strCurrentSection);
}

void SectionAllBase::attachSection(std::shared_ptr<QXZSectionBase> section) {
    m_coSection = std::move(section);
    // Listening starts before addChild, because joining the stage can make the screen send its
    // add-to-stage notice at once.
    m_coSection->addEventListener(GameEvent::GAME_EVENT,
                                  plat::listener(this, &SectionAllBase::fnGameEventHandler));
    m_spSection->addChild(m_coSection);
    // Reports m_strCurrentSection, so the name must be set before the screen is attached.
    fnAddGoogleAnalytics();
}
