#include "platform/text/LineBreaker.h"

#include <linebreak.h>

#include <mutex>

#include "platform/text/TextMeasure.h"
#include "platform/text/Utf8.h"

namespace plat {

namespace {

std::string_view trimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The character that forced a break (line or paragraph separator, form feed) is not shown.
std::string_view trimBreak(std::string_view s) {
    for (std::string_view sep : {"\u2028", "\u2029", "\u0085", "\v", "\f"}) {
        if (s.ends_with(sep)) return s.substr(0, s.size() - sep.size());
    }
    return s;
}

// The rules differ by language for a few quotes; Chinese text takes the Chinese ones.
const char* languageOf(const std::vector<CodePoint>& cps) {
    for (const auto& cp : cps) {
        if (cp.value >= 0x2E80 && EastAsianWidthMeasure::ems(cp.value) == 1.0) return "zh";
    }
    return "en";
}

}  // namespace

std::vector<std::string> LineBreaker::lines(std::string_view text, double room,
                                            const Width& width) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\n' && c != '\r') continue;
        wrap(text.substr(from, i - from), room, width, out);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        from = i + 1;
    }
    wrap(text.substr(from), room, width, out);
    return out;
}

void LineBreaker::wrap(std::string_view para, double room, const Width& width,
                       std::vector<std::string>& out) {
    if (room <= 0 || para.empty()) {
        out.emplace_back(para);
        return;
    }
    static std::once_flag tables;
    std::call_once(tables, [] { init_linebreak(); });
    const auto cps = decodeUtf8(para);
    std::vector<char> brks(para.size());
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(para.data()), para.size(), languageOf(cps),
                        brks.data());

    const auto fits = [&](std::size_t a, std::size_t b) {
        return width(trimEnd(para.substr(a, b - a))) <= room + 1e-9;
    };
    std::size_t start = 0;  // byte where the open line starts
    std::size_t first = 0;  // its first code point
    std::size_t fit = 0;    // the latest opportunity on it that fits (0: none yet)
    std::size_t fitCp = 0;  // the code point after that opportunity
    std::size_t cp = 0;     // the code point whose end is the candidate break
    auto open = [&](std::size_t at, std::size_t atCp) {
        start = at;
        first = atCp;
        fit = 0;
    };
    while (cp < cps.size()) {
        const std::size_t end = cps[cp].offset + cps[cp].length;
        const char kind = brks[end - 1];
        const bool last = end == para.size();
        if (!last && kind != LINEBREAK_ALLOWBREAK && kind != LINEBREAK_MUSTBREAK) {
            ++cp;
            continue;
        }
        if (fits(start, end)) {
            if (last) break;
            if (kind == LINEBREAK_MUSTBREAK) {
                out.emplace_back(trimEnd(trimBreak(para.substr(start, end - start))));
                open(end, cp + 1);
            } else {
                fit = end;
                fitCp = cp + 1;
            }
            ++cp;
            continue;
        }
        if (fit > start) {
            out.emplace_back(trimEnd(para.substr(start, fit - start)));
            open(fit, fitCp);
            continue;  // the same candidate again, on the new line
        }
        // Nothing up to here fits: as many code points as do, one at least.
        std::size_t j = first + 1;
        while (j <= cp && fits(start, cps[j].offset + cps[j].length)) ++j;
        const std::size_t cut = j < cps.size() ? cps[j].offset : para.size();
        out.emplace_back(para.substr(start, cut - start));
        open(cut, j);
    }
    if (start < para.size()) out.emplace_back(para.substr(start));
}

}  // namespace plat
