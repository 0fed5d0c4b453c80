// A writer killed at random moments while it saves, again and again on the same files: every
// save it had been told was done is there afterwards, and the store always opens.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Trace.h"
#include "platform/services/SandboxStore.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "support/StoreKeys.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKills = 100;

// One acknowledgement through the pipe: a fixed-size record, so a kill can't split one.
struct Ack {
    char key[40];
    std::int64_t value;
};

class StoreCrash : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "storecrash-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        plat::setTraceSink([](const std::string&) {});
    }
    void TearDown() override {
        plat::setTraceSink(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Forks a writer that runs `save`, which sends an acknowledgement after each save
    // returned and calls `ready` once its first save is done (the first one of a process
    // pays for opening the file); kills it a random pause after it is ready, and gives every
    // acknowledgement read.
    template <class Save>
    std::vector<Ack> killDuring(std::mt19937& dice, int maxPauseUs, Save save) {
        std::vector<Ack> acks;
        int fds[2];
        if (::pipe(fds) != 0) {
            ADD_FAILURE() << "no pipe";
            return acks;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            ADD_FAILURE() << "no fork";
            return acks;
        }
        if (pid == 0) {
            ::close(fds[0]);
            plat::setTraceSink([](const std::string&) {});
            // An acknowledgement without a key says "ready".
            const auto ready = [&] {
                const Ack a{};
                return ::write(fds[1], &a, sizeof a) == static_cast<ssize_t>(sizeof a);
            };
            save(ready, [&](const std::string& key, std::int64_t value) {
                Ack a{};
                std::snprintf(a.key, sizeof a.key, "%s", key.c_str());
                a.value = value;
                return ::write(fds[1], &a, sizeof a) == static_cast<ssize_t>(sizeof a);
            });
            ::_exit(0);
        }
        ::close(fds[1]);
        Ack a{};
        bool isReady = false;
        while (!isReady && ::read(fds[0], &a, sizeof a) == static_cast<ssize_t>(sizeof a)) {
            if (a.key[0] == '\0')
                isReady = true;
            else
                acks.push_back(a);
        }
        if (!isReady) ++unready;
        std::uniform_int_distribution<int> pause(0, maxPauseUs);
        std::this_thread::sleep_for(std::chrono::microseconds(pause(dice)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status)) ++finished;  // done before the kill came
        while (::read(fds[0], &a, sizeof a) == static_cast<ssize_t>(sizeof a)) acks.push_back(a);
        ::close(fds[0]);
        return acks;
    }

    std::string dir;
    int finished = 0;
    int unready = 0;  // writers that died before their first save
};

TEST_F(StoreCrash, TheLocalStoreKeepsEveryAcknowledgedSaveThroughAHundredKills) {
    const std::string path = dir + "/LocalSave.sqlite";
    std::mt19937 dice(19);
    std::map<std::string, std::int64_t> acknowledged;
    int unreadable = 0, lost = 0;
    for (int round = 0; round < kKills; ++round) {
        const auto acks = killDuring(dice, 20000, [&](auto ready, auto ack) {
            plat::SqliteKeyValueStore s(path, "LocalSave");
            for (int i = 0; i < 5000; ++i) {
                const std::string key = "r" + std::to_string(round) + "_" + std::to_string(i);
                s.set(key, i);
                // One key written over and over: its newest acknowledged value must stay.
                s.set("last", static_cast<std::int64_t>(round) * 100000 + i);
                if (!ack(key, i) || !ack("last", static_cast<std::int64_t>(round) * 100000 + i))
                    break;
                if (i == 0 && !ready()) break;
            }
        });
        for (const auto& a : acks) acknowledged[a.key] = a.value;

        plat::SqliteKeyValueStore s(path, "LocalSave");
        if (!s.persistent() || !s.movedAsideTo().empty()) {
            ++unreadable;
            ADD_FAILURE() << "round " << round << ": the store did not open as it was";
            break;
        }
        for (const auto& [key, value] : acknowledged) {
            const auto got = s.get(key);
            // "last" may hold a newer save that was done but not yet acknowledged.
            const bool ok = got && got->isInteger() &&
                            (key == "last" ? got->integer() >= value : got->integer() == value);
            if (!ok) {
                ++lost;
                ADD_FAILURE() << "round " << round << ": lost " << key;
            }
        }
    }
    std::printf(
        "local store: %d kills (%d writers done before the kill), %zu saves "
        "acknowledged, %d lost, %d unreadable\n",
        kKills, finished, acknowledged.size(), lost, unreadable);
    EXPECT_EQ(unready, 0);
    // Each writer was killed after its first save was acknowledged: a key of its own each.
    EXPECT_GT(acknowledged.size(), static_cast<std::size_t>(kKills));
}

TEST_F(StoreCrash, TheSandboxStoreKeepsEveryAcknowledgedOrderThroughAHundredKills) {
    const std::string path = dir + "/sandbox-store.sqlite";
    const std::vector<std::string> products = {"twd_60", "twd_150"};
    std::mt19937 dice(19);
    std::set<std::string> orders, consumed;
    int unreadable = 0, lost = 0;
    for (int round = 0; round < kKills; ++round) {
        const auto acks = killDuring(dice, 20000, [&](auto ready, auto ack) {
            plat::HeadlessBackend backend;
            auto store = plat::create<plat::SandboxStore>(path, testing_support::testStoreKey(),
                                                          "com.test.app", products);
            store->init("key", false);
            std::set<std::string> seen;
            for (const auto& o : store->orders()) seen.insert(o.orderId);
            for (int i = 0; i < 200; ++i) {
                store->purchase(products[i % 2]);
                for (const auto& o : store->orders()) {
                    if (!seen.insert(o.orderId).second) continue;
                    if (!ack("order " + o.orderId, 0)) return;
                    // Every other order is consumed at once, as the game does once credited.
                    if (i % 2 == 1) continue;
                    const nlohmann::json receipt = {{"signedData", o.signedData},
                                                    {"signature", o.signature}};
                    if (store->consume(o.productId, receipt.dump()) &&
                        !ack("consumed " + o.orderId, 0))
                        return;
                }
                if (i == 0 && !ready()) return;
            }
        });
        for (const auto& a : acks) {
            const std::string k = a.key;
            if (k.rfind("order ", 0) == 0) orders.insert(k.substr(6));
            if (k.rfind("consumed ", 0) == 0) consumed.insert(k.substr(9));
        }

        plat::HeadlessBackend backend;
        auto store = plat::create<plat::SandboxStore>(path, testing_support::testStoreKey(),
                                                      "com.test.app", products);
        if (!store->supported()) {
            ++unreadable;
            ADD_FAILURE() << "round " << round << ": the orders did not open";
            break;
        }
        std::map<std::string, bool> kept;
        for (const auto& o : store->orders()) kept[o.orderId] = o.consumed;
        for (const auto& id : orders) {
            const auto it = kept.find(id);
            if (it == kept.end() || (consumed.count(id) && !it->second)) {
                ++lost;
                ADD_FAILURE() << "round " << round << ": lost " << id
                              << (it == kept.end() ? "" : "'s consumption");
            }
        }
    }
    std::printf(
        "sandbox store: %d kills (%d writers done before the kill), %zu orders and %zu "
        "consumptions acknowledged, %d lost, %d unreadable\n",
        kKills, finished, orders.size(), consumed.size(), lost, unreadable);
    EXPECT_EQ(unready, 0);
    EXPECT_GE(orders.size(), static_cast<std::size_t>(kKills));
}

}  // namespace
