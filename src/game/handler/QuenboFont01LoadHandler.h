#pragma once
#include <memory>

#include "handler/QuenboFontLoadHandlerBase.h"

// Loader of the text font (setting "FONT_TEXT"), registered as "Quenbo_Font_01".
class QuenboFont01LoadHandler : public QuenboFontLoadHandlerBase {
  public:
    static constexpr const char* FONT_NAME = "Quenbo_Font_01";

    static std::shared_ptr<QuenboFont01LoadHandler> fnGetInstance();
    static void fnResetForTest();

    QuenboFont01LoadHandler();
};
