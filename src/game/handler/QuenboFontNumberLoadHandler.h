#pragma once
#include <memory>

#include "handler/QuenboFontLoadHandlerBase.h"

// Loader of the number font (setting "FONT_NUMBER"), registered as "Arial_Hebrew_Scholar".
class QuenboFontNumberLoadHandler : public QuenboFontLoadHandlerBase {
  public:
    static constexpr const char* FONT_NAME = "Arial_Hebrew_Scholar";

    static std::shared_ptr<QuenboFontNumberLoadHandler> fnGetInstance();
    static void fnResetForTest();

    QuenboFontNumberLoadHandler();
};
