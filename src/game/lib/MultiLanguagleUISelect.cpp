/*
 * Switches a clip between its two language children and hands back the one now shown, or null with
 * a trace.
 */
#include "lib/MultiLanguagleUISelect.h"

#include "lib/DisplayLanguage.h"
#include "platform/core/Trace.h"

plat::DisplayObjectPtr MultiLanguagleUISelect::fnMultiLanguageUi(
    const std::shared_ptr<plat::Container>& clip) {
    if (!clip) {
        plat::trace("MultiLanguagleUISelect: no clip");
        return nullptr;
    }
    auto tw = clip->getChildByName("TW");
    auto en = clip->getChildByName("EN");
    // Both are hidden before the choice, so if the wanted child is missing, neither shows: there
    // is no fallback to the other language.
    if (tw) tw->setVisible(false);
    if (en) en->setVisible(false);
    const bool chinese = DisplayLanguage::fnIsChinese();
    auto shown = chinese ? tw : en;
    if (!shown) {
        plat::trace("MultiLanguagleUISelect: " + clip->symbol() + " has no child " +
                    (chinese ? "TW" : "EN"));
        return nullptr;
    }
    shown->setVisible(true);
    return shown;
}
