/*
 * Finds, reads and checks the settings file, then answers typed lookups on it. locate() picks the
 * file, load() reads it through readJson() and derives the base folder, and the constructor runs
 * validate(), so an object that exists has passed each rule in the table. fromJson() takes the
 * same route with values already in memory. Later reads go through at(), which reports an absent
 * key, and no method changes the values after construction.
 */
#include "platform/core/Settings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <vector>

namespace plat {

namespace fs = std::filesystem;

namespace {

// Selects the check in validate(). Text accepts any string, the empty one included; the other
// string kinds add a condition to that.
enum class Kind { Text, NonEmptyText, Url, ServerUrl, Integer, NullOrFlag, CipherKey, DevUuid };

struct Rule {
    const char* key;
    Kind kind;
};

// A key listed here is required even where its value may be empty or null. Rows are checked from
// top to bottom and the first fault ends the check, so a file with two faults reports the upper
// one. Optional keys stay out of the table.
constexpr Rule kRules[] = {
    {"SERVER_URL", Kind::ServerUrl},
    {"CIPHER_KEY", Kind::CipherKey},
    {"SESSION_TIME", Kind::Integer},
    {"APP_ID", Kind::NonEmptyText},
    {"GOOGLE_ANALYTICS_ID", Kind::Text},
    {"APP_URL", Kind::Text},
    {"SERVER_STAGING_URL", Kind::Text},
    {"SERVER_DEVELOP_URL", Kind::Text},
    {"DEV_BUILD", Kind::NullOrFlag},
    {"DEV_UUID", Kind::DevUuid},
    {"FACEBOOK_APP_ID", Kind::Text},
    {"FACEBOOK_GRAPH_URL", Kind::Url},
    {"STORE_REVIEW_URL", Kind::Text},
    {"DATA_DIR", Kind::NonEmptyText},
    {"FONT_TEXT", Kind::NonEmptyText},
    {"FONT_NUMBER", Kind::NonEmptyText},
    {"LANGUAGE", Kind::Text},
};

bool startsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

bool isHttpUrl(const std::string& s) {
    return (startsWith(s, "http://") && s.size() > 7) ||
           (startsWith(s, "https://") && s.size() > 8);
}

// Names the type for error messages without showing the value. Integers are tested before numbers
// because is_number() is true for both.
const char* typeName(const nlohmann::json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a flag";
    if (v.is_number_integer()) return "an integer";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a text";
    if (v.is_array()) return "a list";
    return "an object";
}

// Asks the system for the running program first. argv[0] is used only if that fails and it
// contains a slash, since a bare name was found through PATH and says nothing about the folder.
// The result is empty when neither way works, and locate() then skips the candidates beside the
// executable.
fs::path executableDir(int argc, const char* const* argv) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argc > 0 && argv && argv[0] &&
        std::string_view(argv[0]).find('/') != std::string_view::npos) {
        exe = fs::absolute(argv[0], ec);
    }
    if (ec || exe.empty()) return {};
    return exe.parent_path();
}

}  // namespace

// The message is built in the base class, which is initialised before the members, so file and key
// are read there before they are moved from.
SettingsError::SettingsError(std::string file, std::string key, const std::string& problem)
    : std::runtime_error("settings file \"" + file + "\"" +
                         (key.empty() ? std::string() : ": key \"" + key + "\"") + ": " + problem),
      file_(std::move(file)),
      key_(std::move(key)) {}

fs::path Settings::sourceTreeFile() {
    return fs::path(QUENBO_SOURCE_DIR) / "config" / "settings.json";
}

fs::path Settings::locate(int argc, const char* const* argv) {
    // The first --settings in either form wins. Starts at 1 because argv[0] is the program.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--settings") {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
                throw SettingsError("", "", "--settings needs a file name");
            }
            return argv[i + 1];
        }
        if (startsWith(arg, "--settings=")) {
            // 11 is the length of "--settings=".
            std::string_view file = arg.substr(11);
            if (file.empty()) throw SettingsError("", "", "--settings needs a file name");
            return fs::path(std::string(file));
        }
    }
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("QUENBO_SETTINGS"); env && *env) return env;

    std::vector<fs::path> tried;
    // For a program at /opt/q/bin/game this tries /opt/q/bin/config/settings.json, then
    // /opt/q/config/settings.json.
    if (fs::path dir = executableDir(argc, argv); !dir.empty()) {
        tried.push_back(dir / "config" / "settings.json");
        tried.push_back(dir.parent_path() / "config" / "settings.json");
    }
    tried.push_back(sourceTreeFile());
    std::string list;
    for (const auto& p : tried) {
        // With an error code, a candidate that can't be examined counts as not found instead of
        // throwing, and the search goes on.
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
        list += (list.empty() ? "" : ", ") + p.string();
    }
    throw SettingsError("config/settings.json", "", "not found (tried " + list + ")");
}

nlohmann::json Settings::readJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SettingsError(file.string(), "", "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw SettingsError(file.string(), "", "cannot be read");
    nlohmann::json v;
    try {
        v = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        // Gives only the byte position, because the parser's own message can quote text from the
        // file.
        throw SettingsError(file.string(), "",
                            "is not valid JSON (at byte " + std::to_string(e.byte) + ")");
    }
    if (!v.is_object()) throw SettingsError(file.string(), "", "does not hold a JSON object");
    return v;
}

std::shared_ptr<Settings> Settings::load(const fs::path& file) {
    nlohmann::json v = readJson(file);
    std::error_code ec;
    fs::path abs = fs::absolute(file, ec);
    if (ec) abs = file;
    // Two steps up from the file: /srv/q/config/settings.json gives /srv/q. The path is made
    // absolute first, since a bare "settings.json" has no folders to step up through.
    fs::path base = abs.parent_path().parent_path();
    return std::shared_ptr<Settings>(new Settings(v, file.string(), base));
}

std::shared_ptr<Settings> Settings::fromJson(const nlohmann::json& values, std::string origin,
                                             fs::path baseDir) {
    if (!values.is_object()) throw SettingsError(origin, "", "does not hold a JSON object");
    if (baseDir.empty()) {
        std::error_code ec;
        baseDir = fs::current_path(ec);
    }
    // The constructor is private, so std::make_shared can't reach it and the object is created
    // with new.
    return std::shared_ptr<Settings>(new Settings(values, std::move(origin), std::move(baseDir)));
}

Settings::Settings(const nlohmann::json& values, std::string origin, fs::path baseDir)
    : values_(std::make_unique<nlohmann::json>(values)),
      origin_(std::move(origin)),
      baseDir_(std::move(baseDir)) {
    validate();
}

Settings::~Settings() = default;

// Throws at the first value that breaks its rule, naming the key and the wanted type but never the
// value.
void Settings::validate() const {
    for (const Rule& r : kRules) {
        auto it = values_->find(r.key);
        if (it == values_->end()) throw SettingsError(origin_, r.key, "is missing");
        const nlohmann::json& v = *it;
        auto wrongType = [&](const char* wanted) {
            throw SettingsError(origin_, r.key,
                                std::string("must be ") + wanted + ", not " + typeName(v));
        };
        switch (r.kind) {
            case Kind::Integer:
                if (!v.is_number_integer()) wrongType("an integer");
                // Accepts 1 to 2147483647, so a caller may narrow the result of integer() to 32
                // bits for these keys.
                if (v.get<std::int64_t>() <= 0 || v.get<std::int64_t>() > INT32_MAX) {
                    throw SettingsError(origin_, r.key, "must be a positive 32-bit integer");
                }
                break;
            case Kind::NullOrFlag:
                if (!v.is_null() && !v.is_boolean()) wrongType("null or a flag");
                break;
            // The remaining kinds are all strings: the type is checked once, then each kind adds
            // its own condition.
            default: {
                if (!v.is_string()) wrongType("a text");
                const std::string s = v.get<std::string>();
                if (r.kind == Kind::NonEmptyText && s.empty()) {
                    throw SettingsError(origin_, r.key, "must not be empty");
                }
                if ((r.kind == Kind::Url || r.kind == Kind::ServerUrl) && !isHttpUrl(s)) {
                    throw SettingsError(origin_, r.key, "must be an http or https address");
                }
                // back() needs a non-empty string, which the address check just above has ensured.
                if (r.kind == Kind::ServerUrl && s.back() == '/') {
                    throw SettingsError(origin_, r.key, "must not end with \"/\"");
                }
                if (r.kind == Kind::CipherKey) {
                    bool ascii = true;
                    for (unsigned char c : s) ascii = ascii && c >= 0x20 && c <= 0x7e;
                    if (s.size() != 8 || !ascii) {
                        throw SettingsError(origin_, r.key,
                                            "must be exactly 8 printable ASCII characters");
                    }
                }
                if (r.kind == Kind::DevUuid) {
                    // Lower-case digits are refused: "00000000000000AB" passes, "00000000000000ab"
                    // does not.
                    bool hex = s.size() == 16;
                    for (char c : s)
                        hex = hex && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
                    if (!hex) {
                        throw SettingsError(origin_, r.key,
                                            "must be 16 upper-case hexadecimal digits");
                    }
                }
                break;
            }
        }
    }
}

// The lookup behind the typed getters. validate() covers only the keys of the table, so an
// optional key can still be absent here.
const nlohmann::json& Settings::at(const std::string& key) const {
    auto it = values_->find(key);
    if (it == values_->end()) throw SettingsError(origin_, key, "is missing");
    return *it;
}

std::string Settings::text(const std::string& key) const {
    const auto& v = at(key);
    if (!v.is_string())
        throw SettingsError(origin_, key, std::string("is ") + typeName(v) + ", not a text");
    return v.get<std::string>();
}

bool Settings::flag(const std::string& key) const {
    const auto& v = at(key);
    if (!v.is_boolean())
        throw SettingsError(origin_, key, std::string("is ") + typeName(v) + ", not a flag");
    return v.get<bool>();
}

std::int64_t Settings::integer(const std::string& key) const {
    const auto& v = at(key);
    if (!v.is_number_integer()) {
        throw SettingsError(origin_, key, std::string("is ") + typeName(v) + ", not an integer");
    }
    return v.get<std::int64_t>();
}

// Tells only whether the key is there; a key holding null counts as present. Ask this before
// reading an optional key, since the getters throw on an absent one.
bool Settings::has(const std::string& key) const {
    return values_->contains(key);
}

bool Settings::isNull(const std::string& key) const {
    return at(key).is_null();
}

// An absolute value is kept and the base folder ignored. Normalising works on the text alone and
// needs no existing file: "../data" under /srv/q gives /srv/data.
fs::path Settings::path(const std::string& key) const {
    fs::path p = text(key);
    if (p.is_relative()) p = baseDir_ / p;
    return p.lexically_normal();
}

bool Settings::devBuild() const {
    const auto& v = at("DEV_BUILD");
    // validate() lets only null or a flag through, so once null is handled the value is a flag.
    if (v.is_null()) return QUENBO_DEV_BUILD_DEFAULT;
    return v.get<bool>();
}

}  // namespace plat
