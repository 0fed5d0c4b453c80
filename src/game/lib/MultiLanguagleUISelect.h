#pragma once
#include <memory>

#include "platform/display/Container.h"

// Shows the variant of a two-language art clip (children "TW" and "EN") that matches the
// display language, and hides the other.
class MultiLanguagleUISelect {
  public:
    MultiLanguagleUISelect() = delete;

    // The shown child; null, with a trace line, when the clip lacks it.
    static plat::DisplayObjectPtr fnMultiLanguageUi(const std::shared_ptr<plat::Container>& clip);
};
