#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace plat {

// A settings file that can't be used. The message names the file and, where one is at
// fault, the key; it never quotes a value.
class SettingsError : public std::runtime_error {
  public:
    SettingsError(std::string file, std::string key, const std::string& problem);
    const std::string& file() const { return file_; }
    const std::string& key() const { return key_; }

  private:
    std::string file_;
    std::string key_;
};

// The deployment's settings: one JSON object, checked in full when it is loaded, so that a
// bad file stops start-up instead of failing later. Every key below must be present:
//   SERVER_URL (http or https, no trailing "/"), CIPHER_KEY (exactly 8 printable ASCII
//   characters), SESSION_TIME (positive integer, ms), APP_ID, GOOGLE_ANALYTICS_ID, APP_URL,
//   SERVER_STAGING_URL, SERVER_DEVELOP_URL, DEV_BUILD (null = as
//   built, or a flag), DEV_UUID (16 upper-case hex digits), FACEBOOK_APP_ID,
//   FACEBOOK_GRAPH_URL, STORE_REVIEW_URL, DATA_DIR, FONT_TEXT, FONT_NUMBER (non-empty),
//   LANGUAGE (empty = the device's language).
// Other keys are allowed and read with the same getters; ART_LABELS (a flag, optional)
// shows art names on screen for testers.
//
// Relative paths (path()) resolve against the folder above the one holding the file, so
// "data" next to config/settings.json means <root>/data, in the source tree and installed.
class Settings {
  public:
    // The file to load: "--settings FILE" (or --settings=FILE), else $QUENBO_SETTINGS, else
    // config/settings.json in or beside the executable's folder, else the source tree's.
    // A file named explicitly is returned even if it doesn't exist, so that loading it
    // reports it; without one and with no file found, SettingsError lists what was tried.
    static std::filesystem::path locate(int argc, const char* const* argv);
    // config/settings.json of the source tree: the local-play defaults.
    static std::filesystem::path sourceTreeFile();

    static std::shared_ptr<Settings> load(const std::filesystem::path& file);
    // For tests: values in memory. Relative paths resolve against baseDir (default: the
    // working directory).
    static std::shared_ptr<Settings> fromJson(const nlohmann::json& values,
                                              std::string origin = "(in memory)",
                                              std::filesystem::path baseDir = {});
    // The parsed object of a file, for tests that change a value of the defaults.
    static nlohmann::json readJson(const std::filesystem::path& file);

    ~Settings();

    // Typed reads; an absent key or another type throws SettingsError.
    std::string text(const std::string& key) const;
    bool flag(const std::string& key) const;
    std::int64_t integer(const std::string& key) const;
    bool has(const std::string& key) const;
    bool isNull(const std::string& key) const;
    // A text setting as a path, resolved as told above.
    std::filesystem::path path(const std::string& key) const;

    // DEV_BUILD, or the build's default when it is null.
    bool devBuild() const;

    const std::string& origin() const { return origin_; }
    const std::filesystem::path& baseDir() const { return baseDir_; }

  private:
    Settings(const nlohmann::json& values, std::string origin, std::filesystem::path baseDir);
    void validate() const;
    const nlohmann::json& at(const std::string& key) const;

    std::unique_ptr<nlohmann::json> values_;
    std::string origin_;
    std::filesystem::path baseDir_;
};

}  // namespace plat
