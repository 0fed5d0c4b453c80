/*
 * Turns the names written in the catalogue into enum values and picks a face's caption for a
 * display language. Both parsers pass a static table to one linear search, which writes its result
 * on a match alone, so a caller can preset a default and keep it when the name is unknown.
 */
#include "platform/display/ArtLook.h"

#include <utility>

namespace plat {

namespace {

// The table comes in by reference, so N is deduced and a new row needs no count. Names must match
// exactly, case included: "Coin" does not find "coin".
template <class E, std::size_t N>
bool lookUp(const std::pair<const char*, E> (&table)[N], const std::string& name, E& out) {
    for (const auto& [n, v] : table) {
        if (name == n) {
            out = v;
            return true;
        }
    }
    return false;
}

}  // namespace

const std::string& ArtFace::captionIn(const std::string& language) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    auto it = caption.find(language);
    // With captions for "EN" and "" a request for "TW" gets the "" one; with "EN" alone it gets
    // kNone.
    if (it == caption.end()) it = caption.find("");
    return it == caption.end() ? kNone : it->second;
}

bool parseArtShape(const std::string& name, ArtShape& out) {
    static const std::pair<const char*, ArtShape> kShapes[] = {
        {"roundbox", ArtShape::RoundBox}, {"box", ArtShape::Box},       {"pill", ArtShape::Pill},
        {"circle", ArtShape::Circle},     {"ribbon", ArtShape::Ribbon}, {"coin", ArtShape::Coin},
        {"gem", ArtShape::Gem},           {"chip", ArtShape::Chip},     {"card", ArtShape::Card},
        {"bar", ArtShape::Bar},           {"arrow", ArtShape::Arrow},   {"gear", ArtShape::Gear},
        {"plate", ArtShape::Plate},       {"none", ArtShape::None},
    };
    return lookUp(kShapes, name, out);
}

bool parseArtIcon(const std::string& name, ArtIcon& out) {
    static const std::pair<const char*, ArtIcon> kIcons[] = {
        {"none", ArtIcon::None},
        {"coin", ArtIcon::Coin},
        {"diamond", ArtIcon::Diamond},
        {"gear", ArtIcon::Gear},
        {"arrow-left", ArtIcon::ArrowLeft},
        {"arrow-right", ArtIcon::ArrowRight},
        {"arrow-up", ArtIcon::ArrowUp},
        {"arrow-down", ArtIcon::ArrowDown},
        {"sparkle", ArtIcon::Sparkle},
        {"chest", ArtIcon::Chest},
        {"check", ArtIcon::Check},
        {"cross", ArtIcon::Cross},
        {"clock", ArtIcon::Clock},
        {"star", ArtIcon::Star},
        {"note", ArtIcon::Note},
        {"speaker", ArtIcon::Speaker},
        {"question", ArtIcon::Question},
    };
    return lookUp(kIcons, name, out);
}

}  // namespace plat
