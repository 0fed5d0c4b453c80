// The whole client on the desktop backend, drawn off-screen with SDL's software renderer,
// against the local game server in this process, on a virtual clock. The desktop
// benchmarks share it.
#pragma once
#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "Enum/EnumSection.h"
#include "GameConfig.h"
#include "Quenbo_Tarnex.h"
#include "event/GameEvent.h"
#include "gameserver/GameServer.h"
#include "gameserver/LoopbackServer.h"
#include "platform/backend/headless/InProcessHttpClient.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Settings.h"
#include "platform/display/Stage.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "sdl/OffscreenOptions.h"
#include "section/SectionAll.h"
#include "support/AppHarness.h"

namespace benchworld {

inline constexpr const char* kUuid = "0123456789ABCDEF";
inline constexpr double kBudgetMs = 1000.0 / 60.0;

// Processor time of the whole process, in milliseconds.
inline double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A field of /proc/self/status in kB ("RssAnon", "VmRSS"), or -1.
inline long statusKb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) != 0) continue;
        std::istringstream s(line.substr(field.size() + 1));
        long kb = -1;
        s >> kb;
        return kb;
    }
    return -1;
}

class DesktopWorld;
inline void saveShot(DesktopWorld& w, const std::string& name);

class DesktopWorld {
  public:
    // firstRun: an empty store, so the opening screen leads to the nickname panel; else an
    // account that has played before. overLoopback: the client's own HTTP client talks to
    // the server over loopback, as the desktop client does, in a development build.
    explicit DesktopWorld(bool firstRun, int width = 450, int height = 800,
                          bool overLoopback = false) {
        testing_support::resetGameSingletons();
        int port = 0;
        if (overLoopback) {
            loopback_ = std::make_unique<gs::LoopbackServer>(server_);
            port = loopback_->bind("127.0.0.1", 0);
            loopback_->start();
        }
        auto storage = std::make_shared<plat::MemoryKeyValueStoreProvider>();
        if (!firstRun) {
            server_.addPlayer(kUuid, "Tester");
            storage->store("LocalSave")->set("FIRST_SIGN_IN", "FIRST_SIGN_IN");
            storage->store("LocalSave")->set("UUID", kUuid);
        }
        auto values = plat::Settings::readJson(plat::Settings::sourceTreeFile());
        values["DATA_DIR"] =
            (std::filesystem::temp_directory_path() / ("quenbo-bench-" + std::to_string(getpid())))
                .string();
        if (port) values["SERVER_URL"] = "http://127.0.0.1:" + std::to_string(port);
        plat::SdlBackendOptions o = sdltest::offscreenOptions(
            plat::Settings::fromJson(values, "bench settings",
                                     plat::Settings::sourceTreeFile().parent_path().parent_path()),
            width, height, storage);
        auto facts = sdltest::englishDesktopFacts();
        facts->development = overLoopback;
        o.facts = facts;
        backend_ = std::make_unique<plat::SdlBackend>(o);
        if (!overLoopback) {
            backend_->platform().http = std::make_shared<plat::InProcessHttpClient>(
                [this](const plat::HttpRequest& r) { return server_.handle(r); },
                backend_->platform().scheduler);
        }
        game_ = plat::create<Quenbo_Tarnex>(backend_->stage());
        frames(1);
    }
    ~DesktopWorld() {
        game_.reset();
        backend_.reset();
        testing_support::resetGameSingletons();
        if (loopback_) loopback_->stop();
    }

    plat::SdlBackend& backend() { return *backend_; }
    plat::Stage& stage() { return *backend_->stage(); }
    std::string screen() const { return game_->sectionAll()->currentSection(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) backend_->frame(++frame_ * 1000 / 60);
    }
    // One frame at the time the wall clock has reached since `start`, then a wait for the
    // next 60th of a second, as the window's loop runs.
    void realFrame(std::chrono::steady_clock::time_point start) {
        using namespace std::chrono;
        const auto since = steady_clock::now() - start;
        backend_->frame(duration_cast<milliseconds>(since).count());
        ++frame_;
        std::this_thread::sleep_until(start + duration<double>(frame_ / 60.0));
    }
    // One frame, its wall time in milliseconds.
    double timedFrameMs() {
        const auto t0 = std::chrono::steady_clock::now();
        frames(1);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
            .count();
    }

    // A node by a path of names from the switcher; "*" is the topmost child of a level.
    plat::DisplayObjectPtr find(const std::string& path) const {
        plat::DisplayObjectPtr node = game_->sectionAll();
        std::stringstream ss(path);
        std::string part;
        while (node && std::getline(ss, part, '/')) {
            auto c = std::dynamic_pointer_cast<plat::Container>(node);
            if (!c) return nullptr;
            node = part == "*" ? (c->numChildren() ? c->getChildAt(c->numChildren() - 1) : nullptr)
                               : c->getChildByName(part);
        }
        return node;
    }
    // A tap on the middle of the node, delivered with the next frame.
    bool queueTap(const std::string& path) {
        auto node = find(path);
        if (!node || !node->stage()) return false;
        const auto b = node->getBounds(backend_->stage().get());
        stage().queueTap(b.x + b.width / 2, b.y + b.height / 2);
        return true;
    }
    bool tap(const std::string& path) {
        if (!queueTap(path)) return false;
        frames(2);
        return true;
    }

    // The opening screen once its start-up chain has settled.
    bool toOpening() {
        frames(120);
        return screen() == EnumSection::SECTION_OPENING;
    }
    // A first run: the opening screen's chain shows the nickname panel.
    bool toNickname() {
        for (int i = 0; i < 1200; ++i) {
            frames(1);
            if (find("screens/*/Poker_Nickname_Panel") || shows("Poker_Nickname_Panel")) break;
        }
        frames(60);
        return shows("Poker_Nickname_Panel");
    }
    // The lobby from an account that has played: the opening screen, the menu, the lobby.
    bool toLobby() {
        for (int i = 0; i < 1200 && !GameConfig::game_iapKey; ++i) frames(1);
        if (!tap("screens/*/bg") || screen() != EnumSection::SECTION_MENU) return false;
        GameEvent e(GameEvent::GAME_EVENT, GameEvent::GAME_NEXT_SECTION_EVENT);
        e.m_eventArgs = EnumSection::SECTION_LOBBY;
        game_->sectionAll()->currentScreen()->dispatchEvent(e);
        frames(120);
        return screen() == EnumSection::SECTION_LOBBY;
    }
    // A table picked in the lobby: the matchmaking screen.
    bool toMatchmaking() {
        if (!tap("screens/lobby/tableList/scrollArea/content/rows/table_3")) return false;
        frames(30);
        return screen() == EnumSection::SECTION_CONNECTING;
    }

    // Whether a node built from the symbol shows on the stage.
    bool shows(const std::string& symbol) const {
        bool found = false;
        std::function<void(const plat::DisplayObject&)> walk = [&](const plat::DisplayObject& n) {
            if (found || !n.visible()) return;
            if (n.symbol() == symbol) found = true;
            if (auto* c = dynamic_cast<const plat::Container*>(&n))
                for (const auto& ch : c->children()) walk(*ch);
        };
        walk(*backend_->stage());
        return found;
    }

  private:
    gs::GameServer server_;
    std::unique_ptr<gs::LoopbackServer> loopback_;
    std::unique_ptr<plat::SdlBackend> backend_;
    std::shared_ptr<Quenbo_Tarnex> game_;
    std::int64_t frame_ = 0;
};

// The last frame as DIR/name, DIR from QUENBO_DRAW_SHOTS; nothing without it.
inline void saveShot(DesktopWorld& w, const std::string& name) {
    const char* dir = std::getenv("QUENBO_DRAW_SHOTS");
    if (!dir || !*dir) return;
    std::string error;
    if (!w.backend().saveScreenshot(std::string(dir) + "/" + name, error)) {
        std::fprintf(stderr, "bench: %s not saved: %s\n", name.c_str(), error.c_str());
    }
}

}  // namespace benchworld
