/*
 * Turns a setting into a registered font: the setting gives a path, the font service loads it, and
 * the result is kept in embeddedFont before listeners are told. A failure at a step along the way
 * is traced and sends no event, and embeddedFont stays empty, so a later call tries again.
 */
#include "handler/QuenboFontLoadHandlerBase.h"

#include "event/GameEvent.h"
#include "platform/core/Platform.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/text/FontRegistry.h"

void QuenboFontLoadHandlerBase::fnLoadFont() {
    // With the font already set the event fires inside this call, so a listener has to be attached
    // beforehand to hear it.
    if (embeddedFont) {
        dispatchComplete();
        return;
    }
    auto& p = plat::platform();
    if (!p.fonts || !p.settings) {
        plat::trace(m_fontName + ": no font service");
        return;
    }
    std::string path;
    try {
        path = p.settings->path(m_settingKey).string();
    } catch (const plat::SettingsError& e) {
        plat::trace(m_fontName + ": " + e.what());
        return;
    }
    // The handlers own a reference to the loader, so it stays alive until the font service lets go
    // of them.
    auto self = this->self<QuenboFontLoadHandlerBase>();
    plat::FontLoadHandlers handlers;
    handlers.onComplete = [self, path](std::shared_ptr<plat::FontFile> file) {
        self->onLoaded(path, file);
    };
    handlers.onIOError = [self](const std::string& reason) {
        plat::trace(self->m_fontName + ": font load failed: " + reason);
    };
    p.fonts->load(path, std::move(handlers));
}

void QuenboFontLoadHandlerBase::onLoaded(const std::string& path,
                                         const std::shared_ptr<plat::FontFile>& file) {
    if (!file || !file->definesFont()) {
        plat::trace(m_fontName + ": " + path + " holds no font");
        return;
    }
    // Set before the dispatch, so a listener can read embeddedFont as soon as it hears the event.
    embeddedFont = std::make_shared<plat::Font>(m_fontName, path);
    if (auto fonts = plat::platform().fonts) fonts->registerFont(embeddedFont);
    dispatchComplete();
}

void QuenboFontLoadHandlerBase::dispatchComplete() {
    GameEvent e(GameEvent::GAME_EVENT, m_detail);
    dispatchEvent(e);
}
