#pragma once
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"

namespace plat {
class Font;
class FontFile;
}  // namespace plat

// Loads one font file named by a setting, registers it for every text field under a fixed
// name, and tells its listeners with a "GAME_EVENT" on itself. There is no pending flag:
// each call while no font is set starts a load, and each completed load dispatches.
class QuenboFontLoadHandlerBase : public plat::EventDispatcher {
  public:
    // None until a load has completed; callers put its name into their text formats.
    std::shared_ptr<plat::Font> embeddedFont;

    void fnLoadFont();

  protected:
    QuenboFontLoadHandlerBase(std::string settingKey, std::string fontName, std::string detail)
        : m_settingKey(std::move(settingKey)),
          m_fontName(std::move(fontName)),
          m_detail(std::move(detail)) {}

  private:
    void onLoaded(const std::string& path, const std::shared_ptr<plat::FontFile>& file);
    void dispatchComplete();

    std::string m_settingKey;
    std::string m_fontName;
    std::string m_detail;
};
