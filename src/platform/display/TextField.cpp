#include "platform/display/TextField.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plat {

namespace {

struct CodePoint {
    std::size_t offset;
    std::size_t length;
    char32_t value;
};

// Invalid bytes count as one code point each, so broken text still measures and edits.
std::vector<CodePoint> decode(std::string_view s) {
    std::vector<CodePoint> out;
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = b < 0x80         ? 1
                          : (b >> 5) == 6  ? 2
                          : (b >> 4) == 14 ? 3
                          : (b >> 3) == 30 ? 4
                                           : 0;
        char32_t v = 0xFFFD;
        bool ok = len > 0 && i + len <= s.size();
        if (ok) {
            v = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
            for (std::size_t k = 1; k < len; ++k) {
                auto c = static_cast<unsigned char>(s[i + k]);
                if ((c & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                v = (v << 6) | (c & 0x3F);
            }
        }
        if (!ok) {
            len = 1;
            v = 0xFFFD;
        }
        out.push_back({i, len, v});
        i += len;
    }
    return out;
}

}  // namespace

TextField::TextField() = default;

std::size_t TextField::codePointCount(std::string_view utf8) {
    return decode(utf8).size();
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
    changeTo(boxWidth_, std::max(0.0, scaleX() != 0 ? w / scaleX() : w));
    fitToText();
}

void TextField::setHeight(double h) {
    changeTo(boxHeight_, std::max(0.0, scaleY() != 0 ? h / scaleY() : h));
}

std::vector<std::string> TextField::lines() const {
    std::vector<std::string> out;
    const double advance = format_.size * 0.6;
    std::size_t perLine = 0;  // 0: no wrapping
    if (wordWrap_) {
        double room = boxWidth_ - 2 * kGutter;
        perLine = advance > 0
                      ? static_cast<std::size_t>(std::max(1.0, std::floor(room / advance + 1e-9)))
                      : 0;
    }
    auto emitParagraph = [&](std::string_view para) {
        if (perLine == 0) {
            out.emplace_back(para);
            return;
        }
        auto cps = decode(para);
        std::size_t start = 0;
        bool broke = false;
        while (cps.size() - start > perLine) {
            // Break at the last space that keeps the line within its width, else hard.
            std::size_t cut = start + perLine;  // first code point that does not fit
            std::size_t space = cut;
            while (space > start && cps[space].value != U' ') --space;
            bool soft = space > start && cps[space].value == U' ';
            std::size_t end = soft ? space : cut;
            out.emplace_back(para.substr(cps[start].offset, cps[end].offset - cps[start].offset));
            start = soft ? space + 1 : cut;
            broke = true;
        }
        if (start < cps.size() || !broke) {
            out.emplace_back(para.substr(start < cps.size() ? cps[start].offset : para.size()));
        }
    };
    std::size_t from = 0;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        char c = text_[i];
        if (c != '\n' && c != '\r') continue;
        emitParagraph(std::string_view(text_).substr(from, i - from));
        if (c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
        from = i + 1;
    }
    emitParagraph(std::string_view(text_).substr(from));
    return out;
}

int TextField::numLines() const {
    return static_cast<int>(lines().size());
}

double TextField::textWidth() const {
    std::size_t widest = 0;
    for (const auto& l : lines()) widest = std::max(widest, codePointCount(l));
    return static_cast<double>(widest) * format_.size * 0.6;
}

double TextField::textHeight() const {
    if (text_.empty()) return 0;
    int n = numLines();
    return n * lineHeight() + (n - 1) * format_.leading;
}

void TextField::fitToText() {
    if (autoSize_ == TextAutoSize::None) return;
    changeTo(boxHeight_, std::max(textHeight(), lineHeight()) + 2 * kGutter);
    if (wordWrap_) return;  // a wrapping field keeps its width and grows down
    double newWidth = textWidth() + 2 * kGutter;
    double shift = (boxWidth_ - newWidth) * scaleX();
    if (autoSize_ == TextAutoSize::Center) setX(x() + shift / 2);
    if (autoSize_ == TextAutoSize::Right) setX(x() + shift);
    changeTo(boxWidth_, newWidth);
}

bool TextField::allowedByRestrict(const std::string& restrict, char32_t cp) {
    if (restrict.empty()) return true;
    auto rs = decode(restrict);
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
            if (hi == U'\\' && i + 3 < rs.size()) hi = rs[++i + 2].value;
            i += 2;
        }
        if (cp >= c && cp <= hi) allowed = include;
    }
    return allowed;
}

bool TextField::enterText(std::string_view utf8) {
    if (type_ != TextFieldType::Input) return false;
    std::size_t count = codePointCount(text_);
    std::string next = text_;
    bool took = false;
    for (const auto& cp : decode(utf8)) {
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
    auto cps = decode(text_);
    setText(text_.substr(0, cps.back().offset));
    Event e(Event::CHANGE, true);
    dispatchEvent(e);
    return true;
}

}  // namespace plat
