#pragma once
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace plat {
class TextField;
}

// Makes an art clip a button and its text fields inert (not selectable, blind to the
// pointer), so that taps on the words reach the button.
class ZoDisableTextField {
  public:
    ZoDisableTextField() = delete;

    // Nothing without a clip. A non-empty tooltip is also written into the text fields.
    static void fnSetButtonAndDisableAllTextField(const plat::DisplayObjectPtr& clip,
                                                  const std::string& tooltip = "");
    static void fnEstablishDisableTextField(const std::shared_ptr<plat::TextField>& field);
    static void fnDisableAllTextField(const plat::DisplayObjectPtr& clip);
    // The first direct text-field child, or null.
    static std::shared_ptr<plat::TextField> fnGetFirstTextField(const plat::DisplayObjectPtr& clip);
    static void fnSetText(const std::shared_ptr<plat::TextField>& field, const std::string& text);
    // Writes the text into the single-line field, or, when it doesn't fit on one line there,
    // into the multi-line field; the other field is emptied.
    static void fnSetTextFieldSingleOrMultiple(const std::shared_ptr<plat::TextField>& single,
                                               const std::shared_ptr<plat::TextField>& multiple,
                                               const std::string& text);
};
