#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/TextFormat.h"

namespace plat {

enum class TextFieldType { Dynamic, Input };
// Which edge stays put when an auto-sized field grows or shrinks.
enum class TextAutoSize { None, Left, Center, Right };

// A box of UTF-8 text. Lines break at "\n", "\r" and "\r\n" and, with wordWrap, within the
// box's width where the Unicode line-breaking rules allow (see LineBreaker).
//
// Widths come from the installed TextMeasure: the window's fonts on the desktop, East Asian
// widths headless, which agree for the CJK font (its Chinese is one em a character). A line
// is 1.2 x size high plus the format's leading between lines, and the box keeps a 2-unit
// gutter on each side.
class TextField : public DisplayObject {
  public:
    static constexpr double kGutter = 2;

    TextField();
    const char* kind() const override { return "TextField"; }

    const std::string& text() const { return text_; }
    void setText(std::string utf8);
    void appendText(const std::string& utf8) { setText(text_ + utf8); }

    // The format of text set from now on; setting it also restyles the current text.
    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& f);
    // The format of the text now shown; setText keeps it.
    const TextFormat& textFormat() const { return format_; }
    void setTextFormat(const TextFormat& f);

    bool multiline() const { return multiline_; }
    void setMultiline(bool v) { changeTo(multiline_, v); }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool v) { changeTo(embedFonts_, v); }
    TextAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextAutoSize a);

    // Input fields take typed text (see enterText); dynamic fields only take setText.
    TextFieldType type() const { return type_; }
    void setType(TextFieldType t) { changeTo(type_, t); }
    int maxChars() const { return maxChars_; }  // 0: no limit
    void setMaxChars(int n) { maxChars_ = n < 0 ? 0 : n; }
    // Characters typing may enter, as ranges and single characters ("A-Za-z0-9");
    // "^" starts a part that is refused, "\" escapes. Empty takes everything.
    const std::string& restrict() const { return restrict_; }
    void setRestrict(std::string r) { restrict_ = std::move(r); }
    // The hook for text input: appends what restrict and maxChars let through and sends
    // "change" (bubbling) when anything was taken. Returns whether anything was.
    bool enterText(std::string_view utf8);
    // Deletes the last code point, sending "change". Returns whether one was deleted.
    bool deleteLastChar();

    // Box size in the field's own space (scale aside).
    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }
    void setWidth(double w) override;
    void setHeight(double h) override;

    // Laid-out lines as a renderer draws them.
    const std::vector<std::string>& lines() const;
    int numLines() const;
    double textWidth() const;   // widest line
    double textHeight() const;  // all lines
    double lineHeight() const { return format_.size * 1.2; }

    Rectangle contentBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }

    // UTF-8 helpers shared with the renderer.
    static std::size_t codePointCount(std::string_view utf8);
    static bool allowedByRestrict(const std::string& restrict, char32_t cp);

  private:
    // Lines as last laid out, and what they were laid out from.
    struct Layout {
        bool valid = false;
        std::uint64_t generation = 0;
        double room = 0;
        bool embedFonts = false;
        TextFormat format;
        std::string text;
        std::vector<std::string> lines;
        double widest = 0;
    };
    const Layout& layout() const;
    void fitToText();

    std::string text_;
    TextFormat defaultFormat_;
    TextFormat format_;
    bool multiline_ = false;
    bool wordWrap_ = false;
    bool selectable_ = true;
    bool embedFonts_ = false;
    TextAutoSize autoSize_ = TextAutoSize::None;
    TextFieldType type_ = TextFieldType::Dynamic;
    int maxChars_ = 0;
    std::string restrict_;
    double boxWidth_ = 100;
    double boxHeight_ = 100;
    mutable Layout layout_;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace plat
