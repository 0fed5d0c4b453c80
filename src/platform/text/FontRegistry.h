#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plat {

// A font file read at run time (TrueType, OpenType or a collection of them).
class FontFile {
  public:
    virtual ~FontFile() = default;
    virtual const std::string& path() const = 0;
    // False when the bytes hold no font face.
    virtual bool definesFont() const = 0;
};

// A registered font, as text formats name it.
class Font {
  public:
    Font(std::string fontName, std::string path)
        : fontName_(std::move(fontName)), path_(std::move(path)) {}
    const std::string& fontName() const { return fontName_; }
    const std::string& path() const { return path_; }

  private:
    std::string fontName_;
    std::string path_;
};

class FontLoad {
  public:
    virtual ~FontLoad() = default;
    virtual void abandon() = 0;  // no notice is reported after this
};

struct FontLoadHandlers {
    std::function<void(std::shared_ptr<FontFile>)> onComplete;
    std::function<void(const std::string& reason)> onIOError;
};

// Fonts loaded at run time and registered for every text field under a name. Load notices
// come on a later frame, never inside load().
class FontRegistry {
  public:
    virtual ~FontRegistry() = default;

    virtual std::shared_ptr<FontLoad> load(const std::string& path, FontLoadHandlers handlers) = 0;

    // Text fields whose format names the font (with embedded fonts on) draw with it.
    // Registering a name again replaces the earlier font.
    virtual void registerFont(const std::shared_ptr<Font>& font) = 0;
    virtual std::shared_ptr<Font> find(const std::string& fontName) const = 0;

    // Called once per frame by the frame loop (step 3): report finished loads.
    virtual void poll() = 0;
};

}  // namespace plat
