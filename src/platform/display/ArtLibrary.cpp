/*
 * Turns a JSON catalogue of named symbols into display objects. loadText() stores the definitions
 * after checking only that each is an object; their contents are read when a symbol is built.
 * create() starts a build, buildSymbol() resolves a name and guards against cycles, and build()
 * makes the object and calls either of the two for its children. The helpers throw Bad without
 * knowing where they are, and build() turns that into an ArtError naming the symbol. validate()
 * builds each symbol once to find faults early.
 */
#include "platform/display/ArtLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/display/Clip.h"
#include "platform/display/Rect.h"
#include "platform/display/TextField.h"

namespace plat {

using Json = nlohmann::ordered_json;

namespace {

// A fault in one definition; build() adds where it is.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Takes a number as it is, or hexadecimal text with "#", "0x" or no prefix: "#ff8800", "0xff8800"
// and "ff8800" all give 0xff8800. Up to 8 digits are allowed, which is what 32 bits hold. A prefix
// with nothing after it is an error.
std::uint32_t parseColour(const Json& v) {
    if (v.is_number_unsigned() || v.is_number_integer()) return v.get<std::uint32_t>();
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        std::size_t skip = s.rfind('#', 0) == 0 ? 1 : (s.rfind("0x", 0) == 0 ? 2 : 0);
        std::string hex = s.substr(skip);
        if (!hex.empty() && hex.size() <= 8 && std::all_of(hex.begin(), hex.end(), [](char c) {
                // isxdigit() is undefined for negative values, which a plain char can have, hence
                // the cast.
                return std::isxdigit(static_cast<unsigned char>(c));
            })) {
            return static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
        }
    }
    throw Bad("bad colour " + v.dump());
}

// The fallback is for an absent key only. A key that is there with another type, null included, is
// an error, so a slip in the catalogue isn't hidden by a default.
double num(const Json& def, const char* key, double fallback) {
    auto it = def.find(key);
    if (it == def.end()) return fallback;
    if (!it->is_number()) throw Bad(std::string("\"") + key + "\" must be a number");
    return it->get<double>();
}

bool flag(const Json& def, const char* key, bool fallback) {
    auto it = def.find(key);
    if (it == def.end()) return fallback;
    if (!it->is_boolean()) throw Bad(std::string("\"") + key + "\" must be true or false");
    return it->get<bool>();
}

// {"w": .., "h": ..} or {"x": .., "y": ..}
std::pair<double, double> pair(const Json& def, const char* key, const char* a, const char* b) {
    auto it = def.find(key);
    if (it == def.end()) return {0, 0};
    if (!it->is_object()) throw Bad(std::string("\"") + key + "\" must be an object");
    return {num(*it, a, 0), num(*it, b, 0)};
}

// [1, 2], 3, "2-4" or "1,3,5-6"
std::vector<int> frameList(const Json& v, int total) {
    // Frames count from 1 and are kept in the order written: "1,3,5-6" gives 1, 3, 5, 6.
    std::vector<int> out;
    if (v.is_number_integer()) {
        out.push_back(v.get<int>());
    } else if (v.is_array()) {
        for (const auto& f : v) {
            if (!f.is_number_integer()) throw Bad("\"on\" lists whole frame numbers");
            out.push_back(f.get<int>());
        }
    } else if (v.is_string()) {
        std::stringstream parts(v.get<std::string>());
        std::string part;
        while (std::getline(parts, part, ',')) {
            try {
                auto dash = part.find('-');
                // Without a dash, find() gives npos, so substr() takes the whole part and the
                // range is that one frame.
                int lo = std::stoi(part.substr(0, dash));
                int hi = dash == std::string::npos ? lo : std::stoi(part.substr(dash + 1));
                for (int f = lo; f <= hi; ++f) out.push_back(f);
            } catch (const std::logic_error&) {
                // std::stoi throws invalid_argument for text and out_of_range for a number too
                // large; both are logic errors, so one handler serves.
                throw Bad("bad frame range \"" + v.get<std::string>() + "\"");
            }
        }
    } else {
        throw Bad("\"on\" must list frames");
    }
    // All three forms meet here, so the limits hold however the frames were written.
    for (int f : out) {
        if (f < 1 || f > total) {
            throw Bad("frame " + std::to_string(f) + " outside 1-" + std::to_string(total));
        }
    }
    return out;
}

TextAlign parseAlign(const std::string& s) {
    if (s == "left") return TextAlign::Left;
    if (s == "center" || s == "centre") return TextAlign::Center;
    if (s == "right") return TextAlign::Right;
    if (s == "justify") return TextAlign::Justify;
    throw Bad("bad align \"" + s + "\"");
}

std::shared_ptr<DisplayObject> buildText(const Json& def) {
    auto t = std::make_shared<TextField>();
    auto [w, h] = pair(def, "size", "w", "h");
    // The size is set only when given, so a field without one keeps the size it was created with.
    if (def.contains("size")) {
        t->setWidth(w);
        t->setHeight(h);
    }
    TextFormat f;
    bool multiline = flag(def, "multiline", false);
    if (auto it = def.find("format"); it != def.end()) {
        if (!it->is_object()) throw Bad("\"format\" must be an object");
        const Json& fj = *it;
        // get() throws a JSON exception when the value isn't text; build() catches that and adds
        // the symbol's name.
        if (auto v = fj.find("font"); v != fj.end()) f.font = v->get<std::string>();
        f.size = num(fj, "size", f.size);
        if (auto v = fj.find("color"); v != fj.end()) f.color = parseColour(*v);
        if (auto v = fj.find("align"); v != fj.end()) f.align = parseAlign(v->get<std::string>());
        f.bold = flag(fj, "bold", false);
        f.italic = flag(fj, "italic", false);
        f.leading = num(fj, "leading", 0);
        // "multiline" may stand beside "format" or inside it, and the inner one wins: true outside
        // and false inside gives false.
        multiline = flag(fj, "multiline", multiline);
    }
    t->setDefaultTextFormat(f);
    t->setMultiline(multiline);
    t->setWordWrap(flag(def, "wrap", false));
    t->setSelectable(flag(def, "selectable", true));
    if (flag(def, "input", false)) t->setType(TextFieldType::Input);
    t->setMaxChars(static_cast<int>(num(def, "maxChars", 0)));
    if (auto v = def.find("text"); v != def.end()) t->setText(v->get<std::string>());
    return t;
}

// One face of a look: its keys over `face`.
void readFace(const Json& j, ArtFace& face) {
    // Only the keys present in j change the face. readLook() relies on this to lay a frame's few
    // keys over a finished base face.
    if (!j.is_object()) throw Bad("\"look\" must be an object");
    if (auto v = j.find("shape"); v != j.end()) {
        if (!v->is_string() || !parseArtShape(v->get<std::string>(), face.shape))
            throw Bad("unknown shape " + v->dump());
    }
    if (auto v = j.find("fill"); v != j.end()) {
        // Worked out anew whenever "fill" is given, so a frame that names a colour is filled again
        // even if the base says "none".
        face.hollow = v->is_string() && v->get<std::string>() == "none";
        if (face.hollow) {
            // the border alone
        } else if (v->is_array()) {
            if (v->size() != 2) throw Bad("a gradient \"fill\" names two colours");
            face.fill = parseColour((*v)[0]);
            face.fill2 = parseColour((*v)[1]);
        } else {
            // Both ends get the colour, so a plain fill laid over a gradient replaces all of it.
            face.fill = face.fill2 = parseColour(*v);
        }
    }
    // Null removes a border taken from the base face; leaving the key out keeps it.
    if (auto v = j.find("border"); v != j.end()) {
        if (v->is_null())
            face.border.reset();
        else
            face.border = parseColour(*v);
    }
    face.borderWidth = num(j, "borderWidth", face.borderWidth);
    if (face.borderWidth < 0 || face.borderWidth > 64) throw Bad("bad \"borderWidth\"");
    if (auto v = j.find("icon"); v != j.end()) {
        if (!v->is_string() || !parseArtIcon(v->get<std::string>(), face.icon))
            throw Bad("unknown icon " + v->dump());
    }
    if (auto v = j.find("iconColour"); v != j.end()) face.iconColour = parseColour(*v);
    face.iconScale = num(j, "iconScale", face.iconScale);
    face.iconY = num(j, "iconY", face.iconY);
    if (face.iconScale < 0 || face.iconScale > 1 || face.iconY < 0 || face.iconY > 1)
        throw Bad("\"iconScale\" and \"iconY\" are parts of the box, 0 to 1");
    if (auto v = j.find("caption"); v != j.end()) {
        // A new caption replaces the old one in all languages, so none of the base face's texts
        // are left beside a frame's own. Plain text is stored under the empty language key.
        face.caption.clear();
        if (v->is_string()) {
            face.caption[""] = v->get<std::string>();
        } else if (v->is_object()) {
            for (const auto& [lang, text] : v->items()) {
                if (!text.is_string()) throw Bad("a caption is text");
                face.caption[lang] = text.get<std::string>();
            }
        } else {
            throw Bad("\"caption\" is text or texts by language");
        }
    }
    if (auto v = j.find("ink"); v != j.end()) face.ink = parseColour(*v);
    face.captionSize = num(j, "captionSize", face.captionSize);
}

// The "look" of a clip of `frames` frames; its "frames" key gives faces of some frames
// over the look's own.
std::shared_ptr<const ArtLook> readLook(const Json& j, std::uint32_t colour, int frames) {
    auto look = std::make_shared<ArtLook>();
    // The clip's own colour is the fill until the look names another.
    look->base.fill = look->base.fill2 = colour;
    readFace(j, look->base);
    if (auto f = j.find("frames"); f != j.end()) {
        if (!f->is_object()) throw Bad("the look's \"frames\" must be an object");
        for (const auto& [which, over] : f->items()) {
            // Starts from a copy of the finished base face, so a frame states only what differs.
            // Faces don't build on one another.
            ArtFace face = look->base;
            readFace(over, face);
            // The key is text such as "2-4"; wrapped as a JSON string it goes through the same
            // parser as a child's "on", and frames 2, 3 and 4 get this face. If two keys name the
            // same frame, the later one wins.
            for (int frame : frameList(Json(which), frames)) look->frames[frame] = face;
        }
    }
    return look;
}

// Without any keys this gives an opaque black rectangle of size 0 by 0.
std::shared_ptr<DisplayObject> buildRect(const Json& def) {
    auto [w, h] = pair(def, "size", "w", "h");
    std::uint32_t colour = 0x000000;
    if (auto v = def.find("colour"); v != def.end()) colour = parseColour(*v);
    return std::make_shared<Rect>(w, h, colour, num(def, "alpha", 1));
}

}  // namespace

std::string ArtLibrary::defaultPath() {
    if (const char* env = std::getenv("QUENBO_ART"); env && *env) return env;
    return std::string(QUENBO_SOURCE_DIR) + "/art/catalogue.json";
}

void ArtLibrary::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ArtError("cannot read art catalogue " + path);
    std::stringstream buf;
    buf << in.rdbuf();
    loadText(buf.str(), path);
}

void ArtLibrary::loadText(const std::string& json, const std::string& origin) {
    Json doc;
    try {
        doc = Json::parse(json);
    } catch (const Json::exception& e) {
        throw ArtError("art catalogue " + origin + " is not valid JSON: " + e.what());
    }
    if (!doc.is_object()) throw ArtError("art catalogue " + origin + " must be a JSON object");
    // Adds to the symbols already loaded, so a catalogue can be spread over several loads. A name
    // that is already known takes the new definition.
    for (auto& [name, def] : doc.items()) {
        if (!def.is_object()) {
            throw ArtError("art catalogue " + origin + ": symbol " + name + " must be an object");
        }
        symbols_[name] = def;
    }
}

bool ArtLibrary::has(const std::string& name) const {
    return symbols_.contains(name);
}

std::vector<std::string> ArtLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, def] : symbols_.items()) out.push_back(name);
    return out;
}

// The reference points into the stored catalogue. Don't keep it across another load, which can
// move the stored definitions.
const Json& ArtLibrary::definition(const std::string& name) const {
    auto it = symbols_.find(name);
    if (it == symbols_.end()) throw ArtError("unknown art symbol: " + name);
    return *it;
}

std::shared_ptr<DisplayObject> ArtLibrary::create(const std::string& name) const {
    // Records each requested name once, in the order of first request and before the build, so a
    // name that turns out to be unknown is listed too. Symbols used inside others aren't recorded,
    // because they are built through buildSymbol().
    if (requestedSet_.insert(name).second) requested_.push_back(name);
    std::vector<std::string> stack;
    return buildSymbol(name, stack);
}

std::shared_ptr<DisplayObject> ArtLibrary::buildSymbol(const std::string& name,
                                                       std::vector<std::string>& stack) const {
    const Json& def = definition(name);
    // The stack holds the names being built from the outermost inward. If A contains B and B
    // contains A, the second A is found on it and the error reads "A -> B -> A". Without this the
    // calls would never end.
    if (std::find(stack.begin(), stack.end(), name) != stack.end()) {
        std::string chain;
        for (const auto& s : stack) chain += s + " -> ";
        throw ArtError("art symbol cycle: " + chain + name);
    }
    stack.push_back(name);
    auto obj = build(name, def, stack);
    // Taken off again so that siblings may use the same symbol; only nesting within itself is a
    // cycle. When build() throws, this is skipped, but the caller's stack is then dropped as well.
    stack.pop_back();
    obj->setSymbol(name);
    return obj;
}

// The argument where is only for messages: a symbol's name, extended with "/" and the child's name
// for children defined in place. Those children are built by this same method, so they may be of
// any kind and have children of their own.
std::shared_ptr<DisplayObject> ArtLibrary::build(const std::string& where, const Json& def,
                                                 std::vector<std::string>& stack) const {
    try {
        std::string kind = def.value("kind", std::string("clip"));
        if (kind == "text") return buildText(def);
        if (kind == "rect") return buildRect(def);
        if (kind != "clip" && kind != "button") throw Bad("unknown kind \"" + kind + "\"");
        bool button = kind == "button";
        auto clip = std::make_shared<Clip>(static_cast<int>(num(def, "frames", button ? 4 : 1)));
        if (clip->totalFrames() > 10000) throw Bad("too many frames");
        // The four labels set below name frames 1 to 4, so a button needs at least that many; more
        // are allowed.
        if (button && clip->totalFrames() < 4) throw Bad("a button needs 4 frames");
        if (def.contains("size")) {
            auto [w, h] = pair(def, "size", "w", "h");
            auto [rx, ry] = pair(def, "reg", "x", "y");
            std::uint32_t colour = 0x808080;
            if (auto v = def.find("colour"); v != def.end()) colour = parseColour(*v);
            // Shifts the box so that the "reg" point lies at the clip's origin: size 100 by 40
            // with reg 50, 20 puts the corner at -50, -20. A "look" is read only along with a
            // "size", since it is drawn in this box.
            clip->setArtBox({-rx, -ry, w, h}, colour);
            if (auto look = def.find("look"); look != def.end())
                clip->setArtLook(readLook(*look, colour, clip->totalFrames()));
        }
        if (button) {
            clip->addFrameLabel("up", 1);
            clip->addFrameLabel("over", 2);
            clip->addFrameLabel("down", 3);
            clip->addFrameLabel("dark", 4);
        }
        if (auto it = def.find("labels"); it != def.end()) {
            for (const auto& [label, frame] : it->items()) {
                clip->addFrameLabel(label, frame.get<int>());
            }
        }
        auto it = def.find("children");
        if (it == def.end()) return clip;
        if (!it->is_array()) throw Bad("\"children\" must be a list");
        // The frames of a child without "on": it is there for the whole timeline.
        std::vector<int> all;
        for (int f = 1; f <= clip->totalFrames(); ++f) all.push_back(f);
        for (const auto& cd : *it) {
            if (!cd.is_object() || !cd.contains("name") || !cd["name"].is_string()) {
                throw Bad("every child needs a \"name\"");
            }
            const std::string childName = cd["name"].get<std::string>();
            std::shared_ptr<DisplayObject> child;
            if (auto s = cd.find("symbol"); s != cd.end()) {
                std::string ref = s->get<std::string>();
                // buildSymbol() would also refuse an unknown name, but only here are the child and
                // its parent known for the message.
                if (!has(ref)) {
                    throw ArtError("unknown art symbol: " + ref + " (child " + childName + " of " +
                                   where + ")");
                }
                child = buildSymbol(ref, stack);
            } else {
                // Passes the same stack on, so a cycle that runs through a child defined in place
                // is still found.
                child = build(where + "/" + childName, cd, stack);
            }
            child->setName(childName);
            // Position, scale and visibility come from the child's entry, not from the symbol it
            // refers to, so one symbol can be placed several times with different values.
            child->setPosition(num(cd, "x", 0), num(cd, "y", 0));
            if (cd.contains("scale")) {
                const double k = num(cd, "scale", 1);
                // Refuses 0 and negative factors, so a child can't be collapsed or mirrored
                // through "scale"; 16 is still accepted.
                if (!(k > 0 && k <= 16)) throw Bad("child " + childName + ": bad \"scale\"");
                child->setScaleX(k);
                child->setScaleY(k);
            }
            child->setVisible(flag(cd, "visible", true));
            auto on = cd.find("on");
            std::vector<int> frames;
            try {
                frames = on == cd.end() ? all : frameList(*on, clip->totalFrames());
            } catch (const Bad& e) {
                // Adds the child's name, and the outer handler adds the symbol: "art symbol menu:
                // child title: frame 9 outside 1-4".
                throw Bad("child " + childName + ": " + e.what());
            }
            clip->addTimelineChild(child, std::move(frames));
        }
        return clip;
    } catch (const Bad& e) {
        // An ArtError from a nested symbol matches neither handler and passes through unchanged,
        // so the message names the innermost place of the fault.
        throw ArtError("art symbol " + where + ": " + e.what());
    } catch (const Json::exception& e) {
        throw ArtError("art symbol " + where + ": " + e.what());
    }
}

// Reports at most one problem per symbol, because a build stops at its first fault. A faulty
// symbol used by two others gives the same message three times: once for itself and once for each
// user.
std::vector<std::string> ArtLibrary::validate() const {
    std::vector<std::string> problems;
    for (const auto& n : names()) {
        try {
            // A fresh stack for each symbol, since a failed build leaves names on it that would
            // look like a cycle to the next.
            std::vector<std::string> stack;
            buildSymbol(n, stack);  // not create(): the catalogue's own check asks for nothing
        } catch (const ArtError& e) {
            problems.emplace_back(e.what());
        }
    }
    return problems;
}

}  // namespace plat
