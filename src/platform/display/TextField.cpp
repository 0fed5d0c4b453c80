/*
 * Keeps a text box's string, format, line breaks and size in step. A new text and the setters for
 * formats, wrapping, auto-size and width end in fitToText, which resizes the box to the measured
 * lines unless auto-size is off. The lines come from layout(), worked out on demand and kept in
 * layout_ until an input it compares differs. Typing and deleting build a whole new string for
 * setText and then send CHANGE, so listeners find the new text in place.
 */
#include "platform/display/TextField.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/text/LineBreaker.h"
#include "platform/text/TextMeasure.h"
#include "platform/text/Utf8.h"

namespace plat {

TextField::TextField() = default;

std::size_t TextField::codePointCount(std::string_view utf8) {
    return decodeUtf8(utf8).size();
}

void TextField::setText(std::string utf8) {
    // Screens set their texts every frame; only a new text is a change to draw.
    if (utf8 == text_) return;
    text_ = std::move(utf8);
    lookChanged();
    fitToText();
}

void TextField::setDefaultTextFormat(const TextFormat& f) {
    defaultFormat_ = f;
    changeTo(format_, f);
    fitToText();
}

void TextField::setTextFormat(const TextFormat& f) {
    changeTo(format_, f);
    fitToText();
}

void TextField::setWordWrap(bool v) {
    changeTo(wordWrap_, v);
    fitToText();
}

void TextField::setAutoSize(TextAutoSize a) {
    changeTo(autoSize_, a);
    fitToText();
}

void TextField::setWidth(double w) {
    // w is the width after scaling: 200 at a scaleX of 2 makes a box 100 wide. A zero scale cannot
    // be divided by, so w is then taken as it is.
    changeTo(boxWidth_, std::max(0.0, scaleX() != 0 ? w / scaleX() : w));
    fitToText();
}

void TextField::setHeight(double h) {
    changeTo(boxHeight_, std::max(0.0, scaleY() != 0 ? h / scaleY() : h));
}

const TextField::Layout& TextField::layout() const {
    const double room = wordWrap_ ? std::max(0.0, boxWidth_ - 2 * kGutter) : 0;
    const std::uint64_t generation = TextMeasure::generation();
    Layout& l = layout_;
    // The returned reference points into the cache, so a later layout overwrites what the caller
    // holds.
    if (l.valid && l.generation == generation && l.room == room && l.embedFonts == embedFonts_ &&
        l.format == format_ && l.text == text_)
        return l;
    const TextMeasure& measure = TextMeasure::current();
    auto width = [&](std::string_view run) { return measure.width(run, format_, embedFonts_); };
    // A room too small for anything still wraps, a character a line.
    l.lines = LineBreaker::lines(text_, wordWrap_ ? std::max(room, 1e-6) : 0, width);
    l.widest = 0;
    for (const auto& line : l.lines) l.widest = std::max(l.widest, width(line));
    l.valid = true;
    l.generation = generation;
    l.room = room;
    l.embedFonts = embedFonts_;
    l.format = format_;
    l.text = text_;
    return l;
}

const std::vector<std::string>& TextField::lines() const {
    return layout().lines;
}

int TextField::numLines() const {
    return static_cast<int>(lines().size());
}

double TextField::textWidth() const {
    return layout().widest;
}

double TextField::textHeight() const {
    if (text_.empty()) return 0;
    // Leading counts only between lines: three lines of size 10 with leading 2 take 3 * 12 + 2 * 2
    // = 40.
    int n = numLines();
    return n * lineHeight() + (n - 1) * format_.leading;
}

void TextField::fitToText() {
    if (autoSize_ == TextAutoSize::None) return;
    // Empty text has height 0, so one line is the minimum: at size 12 the box is 14.4 + 4 = 18.4
    // high.
    changeTo(boxHeight_, std::max(textHeight(), lineHeight()) + 2 * kGutter);
    if (wordWrap_) return;  // a wrapping field keeps its width and grows down
    double newWidth = textWidth() + 2 * kGutter;
    // Must be taken before boxWidth_ changes. Shrinking from 100 to 60 at scale 1 gives 40, so
    // Center moves x by 20 and Right by 40.
    double shift = (boxWidth_ - newWidth) * scaleX();
    if (autoSize_ == TextAutoSize::Center) setX(x() + shift / 2);
    if (autoSize_ == TextAutoSize::Right) setX(x() + shift);
    changeTo(boxWidth_, newWidth);
}

bool TextField::allowedByRestrict(const std::string& restrict, char32_t cp) {
    if (restrict.empty()) return true;
    auto rs = decodeUtf8(restrict);
    bool include = true;
    bool allowed = rs.front().value == U'^';  // a leading caret starts from "everything"
    for (std::size_t i = 0; i < rs.size(); ++i) {
        char32_t c = rs[i].value;
        if (c == U'^') {
            include = !include;
            continue;
        }
        if (c == U'\\' && i + 1 < rs.size()) c = rs[++i].value;
        char32_t hi = c;
        if (i + 2 < rs.size() && rs[i + 1].value == U'-') {
            hi = rs[i + 2].value;
            // An escaped upper end takes one more place, so i moves on once here and twice below.
            if (hi == U'\\' && i + 3 < rs.size()) hi = rs[++i + 2].value;
            i += 2;
        }
        // Later parts override earlier ones: in "A-Z^Q" the range first allows Q, then the part
        // after the caret refuses it.
        if (cp >= c && cp <= hi) allowed = include;
    }
    return allowed;
}

bool TextField::enterText(std::string_view utf8) {
    if (type_ != TextFieldType::Input) return false;
    std::size_t count = codePointCount(text_);
    std::string next = text_;
    bool took = false;
    for (const auto& cp : decodeUtf8(utf8)) {
        // Text already present counts too: with maxChars 3 and "ab" shown, typing "cde" adds only
        // "c".
        if (maxChars_ > 0 && count >= static_cast<std::size_t>(maxChars_)) break;
        if ((cp.value == U'\n' || cp.value == U'\r') && !multiline_) continue;
        if (!allowedByRestrict(restrict_, cp.value)) continue;
        next.append(utf8.substr(cp.offset, cp.length));
        ++count;
        took = true;
    }
    if (!took) return false;
    setText(std::move(next));
    Event e(Event::CHANGE, true);
    dispatchEvent(e);
    return true;
}

bool TextField::deleteLastChar() {
    if (type_ != TextFieldType::Input || text_.empty()) return false;
    auto cps = decodeUtf8(text_);
    // Cuts at the byte where the last code point starts, so a multi-byte character goes whole.
    setText(text_.substr(0, cps.back().offset));
    Event e(Event::CHANGE, true);
    dispatchEvent(e);
    return true;
}

}  // namespace plat
