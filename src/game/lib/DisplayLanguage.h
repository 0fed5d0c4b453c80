#pragma once

// The one display-language test of the app: Chinese exactly for the device languages
// "zh-CN", "zh-hk" and "zh-TW" (letter case as written), English for every other value.
// Asked anew on every use, so a change of the device language shows in the next text.
class DisplayLanguage {
  public:
    DisplayLanguage() = delete;
    static bool fnIsChinese();
};
