/*
 * Compares the configured device language with three codes to choose the display language.
 */
#include "lib/DisplayLanguage.h"

#include "Enum/EnumLang.h"
#include "GameConfig.h"

bool DisplayLanguage::fnIsChinese() {
    const std::string& lang = GameConfig::device_Language;
    return lang == EnumLang::CH || lang == EnumLang::HK || lang == EnumLang::TW;
}
