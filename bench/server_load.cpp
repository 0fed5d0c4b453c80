// The local game server under load: 1, 8 and 32 scripted players playing whole duels over
// loopback HTTP on a database file, each on one kept-open connection, for a fixed time
// (QUENBO_LOAD_SECONDS, default 5). The 32 wait 20 ms before each call, as players watching
// the table do. Reported: duels a second, p50 and p99 of a call, and beside them the SQL the
// server ran for one duel replayed alone on the same file as many times as duels were
// played, so that the server's time per duel shows as a ratio of its database's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../tests/gameserver/WireDuelist.h"
#include "gameserver/GameServer.h"
#include "gameserver/LoopbackServer.h"

namespace {

// The server's connection, found as it opens, and the SQL it runs while recording.
std::atomic<sqlite3*> g_serverDb{nullptr};
std::atomic<bool> g_recording{false};
std::mutex g_recordMutex;
std::vector<std::string> g_recorded;

int traced(unsigned, void*, void* p, void*) {
    if (!g_recording) return 0;
    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
    if (sql) {
        std::lock_guard lock(g_recordMutex);
        g_recorded.emplace_back(sql);
    }
    sqlite3_free(sql);
    return 0;
}

int onOpen(sqlite3* db, const char**, const void*) {
    g_serverDb = db;
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traced, nullptr);
    return SQLITE_OK;
}

std::string pragma(sqlite3* db, const char* name) {
    sqlite3_stmt* q = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, (std::string("PRAGMA ") + name).c_str(), -1, &q, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW) {
        out = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    }
    sqlite3_finalize(q);
    return out;
}

double seconds() {
    const char* s = std::getenv("QUENBO_LOAD_SECONDS");
    const double v = s ? std::atof(s) : 0;
    return v > 0 ? v : 5;
}

// Replays `statements` (one duel's SQL) `times` times on the file with the server's own
// journal and durability settings, each statement prepared once; seconds per replay, or -1.
double sqlAlone(const std::string& path, const std::vector<std::string>& statements, int times,
                const std::string& journal, const std::string& synchronous, int& errors) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    // Not traced: this connection is opened after recording, and onOpen only records then.
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    sqlite3_busy_timeout(db, 2000);
    sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    sqlite3_exec(db, ("PRAGMA journal_mode = " + journal).c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, ("PRAGMA synchronous = " + synchronous).c_str(), nullptr, nullptr, nullptr);
    std::vector<sqlite3_stmt*> prepared;
    for (const auto& s : statements) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, s.c_str(), -1, &q, nullptr) != SQLITE_OK) ++errors;
        prepared.push_back(q);
    }
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) {
        for (sqlite3_stmt* q : prepared) {
            if (!q) continue;
            int rc;
            while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) {
                ++errors;
                if (sqlite3_get_autocommit(db) == 0) {
                    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                }
            }
            sqlite3_reset(q);
        }
    }
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    for (sqlite3_stmt* q : prepared) sqlite3_finalize(q);
    sqlite3_close(db);
    return took / times;
}

double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    const auto k = static_cast<size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

void BM_ServerLoad(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    const int pauseMs = static_cast<int>(state.range(1));
    const auto dir = std::filesystem::temp_directory_path() /
                     ("quenbo-load-" + std::to_string(getpid()) + "-" + std::to_string(players));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "gameserver.db").string();

    for (auto _ : state) {
        std::vector<std::string> oneDuel;
        std::string journal, synchronous;
        int duels = 0, failed = 0;
        double wall = 0;
        std::vector<double> calls;
        {
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(onOpen));
            gs::GameServer server(gs::ServerConfig{}, path);
            sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(onOpen));
            gs::LoopbackServer http(server);
            const int port = http.bind("127.0.0.1", 0);
            http.start();

            std::vector<std::unique_ptr<gstest::WireDuelist>> duelists;
            for (int i = 0; i < players; ++i) {
                char uuid[32];
                std::snprintf(uuid, sizeof uuid, "LOAD%04d%08X", i, static_cast<unsigned>(rand()));
                duelists.push_back(std::make_unique<gstest::WireDuelist>(port, uuid));
                if (!duelists.back()->signIn()) return state.SkipWithError("sign-in failed");
            }
            // One duel recorded, after a first that opens every table the duel touches.
            duelists[0]->duel();
            {
                std::lock_guard lock(g_recordMutex);
                g_recorded.clear();
            }
            g_recording = true;
            const bool recorded = duelists[0]->duel().has_value();
            g_recording = false;
            if (!recorded) return state.SkipWithError("the recorded duel did not settle");
            {
                std::lock_guard lock(g_recordMutex);
                oneDuel = g_recorded;
            }

            std::atomic<bool> stop{false};
            std::atomic<int> done{0};
            std::vector<std::thread> threads;
            for (auto& d : duelists) {
                d->setPause(pauseMs);
                threads.emplace_back([&, p = d.get()] {
                    while (!stop) {
                        if (p->duel()) {
                            ++done;
                        } else if (!stop) {
                            p->signIn();  // out of coins or a broken call: sign in again
                        }
                    }
                });
            }
            const auto t0 = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds()));
            stop = true;
            for (auto& t : threads) t.join();
            wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            duels = done;
            for (auto& d : duelists) {
                calls.insert(calls.end(), d->callMs().begin(), d->callMs().end());
                failed += d->failedCalls();
            }
            sqlite3* db = g_serverDb.load();
            journal = pragma(db, "journal_mode");
            synchronous = pragma(db, "synchronous");
            http.stop();
        }
        int errors = 0;
        const double sqlPerDuel =
            sqlAlone(path, oneDuel, std::max(duels, 1), journal, synchronous, errors);
        // The server's time for a duel: with players playing flat out, the wall time over the
        // duels (one lock serialises them); with pauses, the duel's calls as a player waits.
        const double callsPerDuel = duels ? static_cast<double>(calls.size()) / duels : 0;
        double meanCall = 0;
        for (double c : calls) meanCall += c;
        meanCall = calls.empty() ? 0 : meanCall / static_cast<double>(calls.size()) / 1000;
        const double serverPerDuel = !duels         ? 0
                                     : pauseMs == 0 ? wall / duels
                                                    : meanCall * callsPerDuel;
        state.counters["duels_per_s"] = duels / wall;
        state.counters["p50_ms"] = percentile(calls, 0.50);
        state.counters["p99_ms"] = percentile(calls, 0.99);
        state.counters["max_ms"] =
            calls.empty() ? 0 : *std::max_element(calls.begin(), calls.end());
        state.counters["failed_calls"] = failed;
        state.counters["calls"] = static_cast<double>(calls.size());
        state.counters["mean_ms"] = meanCall * 1000;
        state.counters["server_ms_per_duel"] = serverPerDuel * 1000;
        state.counters["sql_ms_per_duel"] = sqlPerDuel * 1000;
        state.counters["server_to_sql"] = sqlPerDuel > 0 ? serverPerDuel / sqlPerDuel : 0;
        state.counters["sql_statements"] = static_cast<double>(oneDuel.size());
        state.counters["replay_errors"] = errors;
        state.SetLabel("journal " + journal + ", synchronous " + synchronous);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ServerLoad)
    ->ArgNames({"players", "pause_ms"})
    ->Args({1, 0})
    ->Args({8, 0})
    ->Args({32, 20})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
