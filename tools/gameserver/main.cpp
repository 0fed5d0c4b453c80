// quenbo-gameserver: the local game server on a loopback port.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "gameserver/GameServer.h"
#include "gameserver/Ledger.h"
#include "gameserver/LoopbackServer.h"
#include "gameserver/PrizeRoutes.h"
#include "platform/net/Signature.h"

namespace {

// Set by the signal handler and polled by the wait loop in main.
std::atomic<bool> g_stop{false};

// Does no more than set the flag, because stopping threads or printing is not allowed inside a
// signal handler; main does the real shutdown.
void onSignal(int) {
    g_stop = true;
}

// Writes to stderr, which keeps stdout for the port line or the new prize code. It returns the
// exit status, so callers can end with "return usage(...)".
int usage(const std::string& problem) {
    std::cerr << "quenbo-gameserver: " << problem << "\n"
              << "usage: quenbo-gameserver [--port N] [--host ADDRESS] [--db FILE] [--seed N]\n"
              << "         [--settings FILE] [--current-version X.Y.Z] [--update-url URL]\n"
              << "         [--update-message TEXT] [--store-key FILE] [--verbose]\n"
              << "         [--graph-beyond-loopback]\n"
              << "  --port 0 takes a free port; without --port, the port of SERVER_URL in the\n"
              << "  settings (default config/settings.json), else a free one. The port is\n"
              << "  printed on stdout.\n"
              << "  Without --db the accounts live in memory and end with the server.\n"
              << "  --store-key: the store's public key (PEM) that receipts are checked with\n"
              << "  and that \"/iap/key\" hands out.\n"
              << "  The Graph stand-in approves any test user's login for whoever asks: it\n"
              << "  answers only on a loopback address unless --graph-beyond-loopback.\n"
              << "       quenbo-gameserver make-prize-code --db FILE [--coin N] [--diamond N]\n"
              << "         [--expires UNIX_SECONDS] [--limit DRAWS]   prints a new prize code\n";
    // Status 2 stands for bad arguments, settings or key file; failures while running give 1.
    return 2;
}

bool parseNumber(const std::string& text, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(text, &used);
        // stoll stops at the first character it cannot use, so the count is compared with the
        // length: "80x" uses 2 of 3 characters and fails. Empty text and values out of range throw
        // and end up as false.
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// quenbo-gameserver make-prize-code --db FILE [--coin N] [--diamond N] [--expires UNIX]
// [--limit N]: prints a new code.
int makePrizeCode(int argc, char** argv) {
    std::string db;
    // An option that is not given passes 0 on to the server's makePrizeCode.
    long long coin = 0, diamond = 0, expires = 0, limit = 0;
    // Starts at 2 because argv[1] is the command name. Each option here takes a value, so the loop
    // consumes arguments in pairs.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage(arg + " needs a value");
        const std::string v = argv[++i];
        long long n = 0;
        if (arg == "--db") {
            // Handled before the number test below, as a file name need not parse as a number.
            db = v;
        } else if (!parseNumber(v, n) || n < 0) {
            return usage("bad " + arg + " " + v);
        } else if ((arg == "--coin" || arg == "--diamond") && n > gs::kMaxAdminAmount) {
            return usage("bad " + arg + " " + v + ": at most " +
                         std::to_string(gs::kMaxAdminAmount));
        } else if (arg == "--coin") {
            coin = n;
        } else if (arg == "--diamond") {
            diamond = n;
        } else if (arg == "--expires") {
            expires = n;
        } else if (arg == "--limit") {
            // The limit is handed on as an int, so a larger value is refused here before the cast
            // could change it.
            if (n > std::numeric_limits<int>::max()) return usage("bad " + arg + " " + v);
            limit = n;
        } else {
            return usage("unknown option " + arg);
        }
    }
    // A code kept only in this process's memory would vanish when the command ends, so the file is
    // required.
    if (db.empty()) return usage("make-prize-code needs --db FILE");
    try {
        // Runs on the built-in defaults: this command reads no settings file.
        gs::GameServer game({}, db);
        std::cout << game.makePrizeCode(coin, diamond, expires, static_cast<int>(limit)).code
                  << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "quenbo-gameserver: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The commands are recognised only as the first argument and have to be tested before the
    // option loop, which would refuse them as unknown.
    if (argc > 1 && std::string(argv[1]) == "make-prize-code") return makePrizeCode(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "grant-prize")
        return gs::grantPrizeCommand(argc - 1, argv + 1);
    // The optionals tell "not given" from any given value, so that settings and defaults are
    // overridden only on request.
    std::optional<long long> port;
    std::string host = "127.0.0.1";
    std::string db = ":memory:";
    std::string settings;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> version, url, message, storeKey;
    bool verbose = false;
    bool graphBeyondLoopback = false;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value, so the loop continues with the argument after it. At the end of
        // the list it returns false and changes nothing.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        // Options without a value must be matched before value(v) runs, or they would swallow the
        // argument that follows them.
        if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--graph-beyond-loopback") {
            graphBeyondLoopback = true;
        } else if (arg == "--help" || arg == "-h") {
            // Prints the same text as an error would, but the status 2 it returns is dropped
            // because asking for help is a success.
            usage("the local game server");
            return 0;
        } else if (!value(v)) {
            return usage(arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unknown " + arg);
        } else if (arg == "--port") {
            long long n = -1;
            if (!parseNumber(v, n) || n < 0 || n > 65535) return usage("bad port " + v);
            port = n;
        } else if (arg == "--host") {
            host = v;
        } else if (arg == "--db") {
            db = v;
        } else if (arg == "--seed") {
            long long n = 0;
            if (!parseNumber(v, n)) return usage("bad seed " + v);
            // A negative seed is accepted and wraps modulo 2^64.
            seed = static_cast<std::uint64_t>(n);
        } else if (arg == "--settings") {
            settings = v;
        } else if (arg == "--current-version") {
            version = v;
        } else if (arg == "--update-url") {
            url = v;
        } else if (arg == "--update-message") {
            message = v;
        } else if (arg == "--store-key") {
            storeKey = v;
        } else {
            return usage("unknown option " + arg);
        }
    }

    gs::ServerConfig config;
    try {
        // A file named with --settings must be readable, since the loader throws otherwise; the
        // default file is skipped when it does not exist.
        if (!settings.empty()) {
            gs::loadSettingsFile(settings, config);
        } else if (std::filesystem::exists("config/settings.json")) {
            gs::loadSettingsFile("config/settings.json", config);
        }
    } catch (const std::exception& e) {
        std::cerr << "quenbo-gameserver: " << e.what() << "\n";
        return 2;
    }
    // Command-line values are applied after the file is loaded, so they win over it.
    config.graphBeyondLoopback = graphBeyondLoopback;
    if (version) config.version.value = *version;
    if (url) config.version.url = *url;
    // One text serves both languages.
    if (message) config.version.messageTw = config.version.messageEn = *message;
    if (!seed) seed = std::random_device{}();
    if (storeKey) {
        std::ifstream in(*storeKey, std::ios::binary);
        std::stringstream pem;
        pem << in.rdbuf();
        // A file that could not be opened leaves the stream false, so it gets the same message as
        // one that holds no usable key.
        auto key = in ? plat::rsaPublicKeyFromPem(pem.str()) : std::nullopt;
        if (!key) {
            std::cerr << "quenbo-gameserver: " << *storeKey << " holds no public key\n";
            return 2;
        }
        config.iapPublicKey = *key;
    }

    try {
        // The game is declared before the HTTP server that refers to it, so it is destroyed after
        // it.
        gs::GameServer game(config, db, *seed);
        game.setVerbose(verbose);
        gs::LoopbackServer http(game);
        // The order is --port, then the port from the settings, then 0 for a free one. bind
        // returns the port really taken, which the Graph links and the printed line need: with 0
        // it is not known before this call.
        const int bound = http.bind(host, static_cast<int>(port.value_or(config.settingsPort)));
        // The Graph's links name the port this server listens on, whatever the settings say.
        game.setGraphOrigin(gs::withPort(config.graphOrigin, bound));
        if (host != "127.0.0.1" && host != "localhost" && host != "::1") {
            std::cerr << "quenbo-gameserver: warning: serving plain HTTP beyond this machine on "
                      << host << "\n";
            if (graphBeyondLoopback) {
                std::cerr << "quenbo-gameserver: warning: the Graph stand-in's logins are open "
                             "to that network\n";
            }
        }
        // The seed is logged even when it was drawn at random, so that a run can be started again
        // with the same one.
        std::cerr << "quenbo-gameserver: seed " << *seed << ", database " << db << "\n";
        // This is the only line main itself writes to stdout, and endl flushes it, so a program
        // reading the port through a pipe gets it at once.
        std::cout << "listening on " << host << ":" << bound << std::endl;

        // Installed before serving starts, so that an interrupt from then on leads through the
        // wait loop to stop(). The loop looks at the flag every 100 ms, which bounds how long it
        // takes to notice a signal.
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        http.start();
        while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        http.stop();
    } catch (const std::exception& e) {
        // Reports startup failures too, such as an exception from opening the database or binding
        // the port.
        std::cerr << "quenbo-gameserver: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
