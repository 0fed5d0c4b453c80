/*
 * Prepares the words on art buttons so they don't take the pointer, and chooses between two fields
 * by measured width. The clip-wide operations share eachTextField, which visits direct text-field
 * children and does nothing for null or a clip that isn't a container.
 */
#include "base/ZoDisableTextField.h"

#include "base/ZoButtonState.h"
#include "platform/display/Container.h"
#include "platform/display/TextField.h"

namespace {
template <class Fn>
void eachTextField(const plat::DisplayObjectPtr& clip, Fn fn) {
    auto c = std::dynamic_pointer_cast<plat::Container>(clip);
    if (!c) return;
    // Iterates over a copy, so a callback may change the clip's children without upsetting the
    // loop.
    const auto children = c->children();
    for (const auto& child : children) {
        if (auto field = std::dynamic_pointer_cast<plat::TextField>(child)) fn(field);
    }
}
}  // namespace

void ZoDisableTextField::fnSetButtonAndDisableAllTextField(const plat::DisplayObjectPtr& clip,
                                                           const std::string& tooltip) {
    if (!clip) return;
    // The tip goes into the button state as well, so later pointer looks write the same words as
    // the loop below.
    ZoButtonState().fnSetMcState(clip, tooltip);
    eachTextField(clip, [&](const std::shared_ptr<plat::TextField>& field) {
        fnEstablishDisableTextField(field);
        if (!tooltip.empty()) field->setText(tooltip);
    });
}

void ZoDisableTextField::fnEstablishDisableTextField(
    const std::shared_ptr<plat::TextField>& field) {
    if (!field) return;
    field->setSelectable(false);
    field->setMouseEnabled(false);
}

void ZoDisableTextField::fnDisableAllTextField(const plat::DisplayObjectPtr& clip) {
    eachTextField(clip, [](const auto& field) { fnEstablishDisableTextField(field); });
}

std::shared_ptr<plat::TextField> ZoDisableTextField::fnGetFirstTextField(
    const plat::DisplayObjectPtr& clip) {
    std::shared_ptr<plat::TextField> first;
    eachTextField(clip, [&](const auto& field) {
        // The walk doesn't stop early; the null test keeps the first match.
        if (!first) first = field;
    });
    return first;
}

void ZoDisableTextField::fnSetText(const std::shared_ptr<plat::TextField>& field,
                                   const std::string& text) {
    if (!field) return;
    field->setText(text);
    // Pointer input is left as it was; only fnEstablishDisableTextField turns that off too.
    field->setSelectable(false);
}

void ZoDisableTextField::fnSetTextFieldSingleOrMultiple(
    const std::shared_ptr<plat::TextField>& single,
    const std::shared_ptr<plat::TextField>& multiple, const std::string& text) {
    if (!single || !multiple) return;
    // Set before measuring, because the line count and width below are those of the field's
    // present text.
    single->setText(text);
    // The gutter counts on both sides: with a gutter of 2, a box 100 wide takes text up to 96
    // wide.
    const bool fits = single->numLines() <= 1 &&
                      single->textWidth() + 2 * plat::TextField::kGutter <= single->boxWidth();
    if (fits) {
        multiple->setText("");
    } else {
        single->setText("");
        multiple->setText(text);
    }
}
