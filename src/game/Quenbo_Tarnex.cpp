/*
 * Starts the game once a stage is at hand, then passes the stage's size, focus and key events on
 * to the sections. construct() uses a stage it was already given or waits to be added to one, and
 * both ways end in fnStart(). That creates SectionAll before registering the stage handlers, which
 * use it without a check. Sizes and the pause flag are shared through GameConfig.
 */
#include "Quenbo_Tarnex.h"

#include "FB/FacebookConnect.h"
#include "GameConfig.h"
#include "Refill/RefillView.h"
#include "lib/QXZModeCheck.h"
#include "platform/core/Platform.h"
#include "platform/core/Settings.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/facts/RuntimeFacts.h"
#include "section/SectionAll.h"
#include "util/LocalSaver.h"

void Quenbo_Tarnex::construct() {
    Container::construct();
    GameConfig::fnApplySettings();
    if (auto stage = m_stage.lock()) {
        if (QXZModeCheck::isDebugBuild()) LocalSaver::instance().save("UUID", GameConfig::DEV_UUID);
        // No added-to-stage listener is registered on this path, so adding itself does not start
        // the game a second time.
        stage->addChild(self<Quenbo_Tarnex>());
        fnStart();
    } else {
        addEventListener(plat::Event::ADDED_TO_STAGE,
                         plat::listener(this, &Quenbo_Tarnex::onAddedToStage));
    }
}

void Quenbo_Tarnex::onAddedToStage(plat::Event&) {
    // Removed first, so a later return to the stage cannot run fnStart() again.
    removeEventListener(plat::Event::ADDED_TO_STAGE,
                        plat::listener(this, &Quenbo_Tarnex::onAddedToStage));
    // Must be set before fnStart(), which locks it and uses the result unchecked.
    m_stage = stage();
    if (QXZModeCheck::isDebugBuild()) LocalSaver::instance().save("UUID", GameConfig::DEV_UUID);
    fnStart();
}

void Quenbo_Tarnex::fnStart() {
    const std::string override = plat::platform().settings->text("LANGUAGE");
    // A LANGUAGE setting wins over the device's language, and the choice is made before any
    // section is created.
    GameConfig::device_Language = override.empty() ? plat::platform().facts->language() : override;
    m_coSectionAll = plat::create<SectionAll>();
    addChild(m_coSectionAll);
    auto stage = m_stage.lock();
    stage->setAlign(plat::StageAlign::TopLeft);
    stage->setScaleMode(plat::StageScaleMode::NoScale);
    stage->addEventListener(plat::Event::RESIZE, plat::listener(this, &Quenbo_Tarnex::onResize));
    stage->addEventListener(plat::Event::ACTIVATE,
                            plat::listener(this, &Quenbo_Tarnex::onActivate));
    stage->addEventListener(plat::Event::DEACTIVATE,
                            plat::listener(this, &Quenbo_Tarnex::onDeactivate));
    stage->addEventListener(plat::KeyboardEvent::KEY_DOWN,
                            plat::listener(this, &Quenbo_Tarnex::onKeyDown));
    // No Android full-screen service here. Facebook wherever the platform offers it (the
    // desktop's Graph client included).
    if (FacebookConnect::instance().isSupport())
        FacebookConnect::instance().init([] { GameConfig::bFacebookReady = true; });
}

void Quenbo_Tarnex::onResize(plat::Event&) {
    auto stage = m_stage.lock();
    if (!stage) return;
    const double w = stage->stageWidth();
    const double h = stage->stageHeight();
    // A zero height would also make the scale zero and the division below invalid.
    if (w <= 0 || h <= 0) return;  // keep the last layout
    const double scale = h / 1280.0;
    // Centres a 720 by 1280 layout scaled by height. A stage of 800 by 640 gives scale 0.5 and a
    // margin of (800 - 360) / 2 = 220; a narrower stage than the layout gives a negative margin.
    GameConfig::stage_displacement_x = (w - 720.0 * scale) / 2.0;
    GameConfig::stage_scale_ratio = scale;
    // The same margin in unscaled layout units, 440 in that example.
    GameConfig::object_adjuct_position_x =
        GameConfig::stage_displacement_x / GameConfig::stage_scale_ratio;
    m_coSectionAll->setScaleX(scale);
    m_coSectionAll->setScaleY(scale);
    // Comes after the GameConfig values and the scale are set, so the sections lay themselves out
    // by the new ones.
    m_coSectionAll->onResize();
    m_coSectionAll->fnResize();
}

void Quenbo_Tarnex::onActivate(plat::Event&) {
    GameConfig::appPause = false;
    m_coSectionAll->fnResume();
    RefillView::fnGetInstance()->fnResume();
}

void Quenbo_Tarnex::onDeactivate(plat::Event&) {
    GameConfig::appPause = true;
    m_coSectionAll->fnPause();
    RefillView::fnGetInstance()->fnPause();
}

void Quenbo_Tarnex::onKeyDown(plat::Event& e) {
    auto* key = dynamic_cast<plat::KeyboardEvent*>(&e);
    if (!key || key->keyCode() != BACK_KEY) return;
    // Stops the platform's own response to the back key; other keys have returned above and keep
    // theirs.
    e.preventDefault();
    m_coSectionAll->fnPhysicalBack();
}
