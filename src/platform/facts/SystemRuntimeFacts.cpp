/*
 * Answers questions about the process from the operating system, the environment and build
 * constants. Each answer is worked out afresh on the call; the only state is options_, which can
 * override the language and the development flag. When a source cannot be read, the methods fall
 * back to a plain default or to another source.
 */
#include "platform/facts/SystemRuntimeFacts.h"

#include <sys/random.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/core/Settings.h"

namespace plat {

std::string SystemRuntimeFacts::languageOfLocale(const std::string& locale) {
    std::string base = locale.substr(0, locale.find_first_of(".@"));
    std::string lang = base.substr(0, base.find_first_of("_-"));
    // Without a separator there is nothing after lang, and substr one past the end would throw.
    // "pt_BR.UTF-8" gives lang "pt" and region "BR", and the region is then dropped.
    std::string region = lang.size() < base.size() ? base.substr(lang.size() + 1) : "";
    for (auto& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (lang.empty() || lang == "c" || lang == "posix") return "en";
    if (lang == "zh") {
        if (region == "TW") return "zh-TW";
        if (region == "HK" || region == "MO") return "zh-hk";
        // Any other region, or none at all, counts as mainland Chinese.
        return "zh-CN";
    }
    return lang;
}

SystemRuntimeFacts::Options SystemRuntimeFacts::optionsFrom(const Settings& settings) {
    Options o;
    // A missing or null setting leaves the option unset, so that the build's default still
    // applies.
    if (settings.has("DEV_BUILD") && !settings.isNull("DEV_BUILD")) {
        try {
            o.developmentBuild = settings.flag("DEV_BUILD");
        } catch (const SettingsError&) {
            // not a flag: the build's default holds
        }
    }
    if (settings.has("LANGUAGE") && !settings.isNull("LANGUAGE")) {
        try {
            o.language = settings.text("LANGUAGE");
        } catch (const SettingsError&) {
        }
    }
    return o;
}

std::string SystemRuntimeFacts::language() const {
    // Returned as written, without passing through languageOfLocale.
    if (!options_.language.empty()) return options_.language;
    // The first of the locale variables that is set decides, as for messages.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // A variable set to an empty string counts as unset, and the next one is tried.
        if (v && *v) return languageOfLocale(v);
    }
    return "en";
}

std::string SystemRuntimeFacts::manufacturer() const {
    struct utsname u;
    if (::uname(&u) == 0) return std::string("Desktop ") + u.sysname;
    return "Desktop";
}

bool SystemRuntimeFacts::debuggerAttached() const {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        // The number after the 10-character label is the tracing process's id, 0 when there is
        // none. If the file cannot be opened, the loop never runs and the answer is false.
        if (line.rfind("TracerPid:", 0) == 0) return std::atoi(line.c_str() + 10) != 0;
    }
    return false;
}

bool SystemRuntimeFacts::developmentBuild() const {
    // Tests whether a value is present, so an explicit false also overrides the default.
    if (options_.developmentBuild) return *options_.developmentBuild;
    return QUENBO_DEV_BUILD_DEFAULT != 0;
}

std::string SystemRuntimeFacts::appVersion() const {
    return QUENBO_VERSION;
}

std::uint64_t SystemRuntimeFacts::memoryInUse() const {
    std::ifstream in("/proc/self/statm");
    std::uint64_t size = 0, resident = 0;
    if (!(in >> size >> resident)) return 0;
    // statm counts in pages: 2500 resident pages of 4096 bytes are 10240000 bytes. The total size
    // is read only to reach the second number.
    return resident * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

std::int64_t SystemRuntimeFacts::nowEpochMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::vector<std::uint8_t> SystemRuntimeFacts::randomBytes(std::size_t count) {
    std::vector<std::uint8_t> out(count);
    std::size_t got = 0;
    while (got < count) {
        ssize_t n = ::getrandom(out.data() + got, count - got, 0);
        // A call may deliver fewer bytes than asked, so the next one continues after them. An
        // interrupted call is simply repeated.
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            break;
        }
    }
    // The fallbacks fill only what is still missing and keep the bytes already received. If
    // urandom does not open, gcount is 0 and random_device supplies the rest.
    if (got < count) {
        std::ifstream urandom("/dev/urandom", std::ios::binary);
        urandom.read(reinterpret_cast<char*>(out.data() + got),
                     static_cast<std::streamsize>(count - got));
        got += static_cast<std::size_t>(urandom.gcount());
    }
    if (got < count) {
        std::random_device rd;
        for (; got < count; ++got) out[got] = static_cast<std::uint8_t>(rd());
    }
    return out;
}

}  // namespace plat
