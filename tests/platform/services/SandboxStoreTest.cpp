#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/net/Signature.h"
#include "platform/services/SandboxStore.h"
#include "support/StoreKeys.h"

namespace {

using nlohmann::json;
using plat::PurchaseEvent;
using plat::SandboxStore;

struct Notices : plat::Object {
    std::vector<std::pair<std::string, std::string>> seen;
    void hear(plat::Event& e) { seen.emplace_back(e.type(), static_cast<PurchaseEvent&>(e).text); }
    void listen(plat::PurchaseService& s) {
        for (const char* type :
             {PurchaseEvent::PURCHASE_SUCCEEDED, PurchaseEvent::PURCHASE_FAILED,
              PurchaseEvent::PRODUCTS_RECEIVED, PurchaseEvent::PURCHASES_ENABLED}) {
            s.addEventListener(type, plat::listener(this, &Notices::hear));
        }
    }
};

struct SandboxFixture : ::testing::Test {
    plat::HeadlessBackend backend;
    std::shared_ptr<Notices> notices = plat::create<Notices>();

    std::shared_ptr<SandboxStore> open(const std::string& db = ":memory:") {
        auto store = plat::create<SandboxStore>(db, testing_support::testStoreKey(), "com.test.app",
                                                std::vector<std::string>{"twd_60", "twd_150"});
        notices->listen(*store);
        return store;
    }
    json lastPurchase() {
        for (auto it = notices->seen.rbegin(); it != notices->seen.rend(); ++it) {
            if (it->first == PurchaseEvent::PURCHASE_SUCCEEDED) return json::parse(it->second);
        }
        return nullptr;
    }
};

TEST_F(SandboxFixture, APurchaseIsAnsweredOnALaterFrameWithAReceiptTheStoreSigned) {
    auto store = open();
    store->init("key", false);
    store->purchase("twd_60");
    EXPECT_TRUE(notices->seen.empty()) << "never inside the call";
    backend.advanceFrames(1);
    const json purchase = lastPurchase();
    ASSERT_TRUE(purchase.is_object());
    EXPECT_EQ(purchase["productId"], "twd_60");
    const std::string data = purchase["receipt"]["signedData"];
    EXPECT_TRUE(plat::rsaVerify(store->publicKey(), data, purchase["receipt"]["signature"]));
    EXPECT_EQ(json::parse(data)["packageName"], "com.test.app");
}

TEST_F(SandboxFixture, APaidPurchaseStaysPendingUntilConsumedOnce) {
    auto store = open();
    store->init("key", false);
    store->purchase("twd_150");
    backend.advanceFrames(1);
    const json purchase = lastPurchase();

    store->requestProducts({"twd_150"}, {});
    backend.advanceFrames(1);
    json info = json::parse(notices->seen.back().second);
    ASSERT_EQ(info["purchases"].size(), 1u);
    EXPECT_EQ(info["purchases"][0]["receipt"], purchase["receipt"]);

    EXPECT_FALSE(store->consume("twd_60", purchase["receipt"].dump())) << "another product";
    EXPECT_TRUE(store->consume("twd_150", purchase["receipt"].dump()));
    EXPECT_FALSE(store->consume("twd_150", purchase["receipt"].dump())) << "consumed once";
    EXPECT_FALSE(store->consume("twd_150", "not json"));

    store->requestProducts({"twd_150"}, {});
    backend.advanceFrames(1);
    info = json::parse(notices->seen.back().second);
    EXPECT_TRUE(info["purchases"].empty());
}

TEST_F(SandboxFixture, RefusedPurchasesMakeNoOrder) {
    auto store = open();
    store->purchase("twd_60");  // before init
    store->init("key", false);
    store->purchase("twd_9999");  // not sold
    store->setAnswer(SandboxStore::Answer::Cancel);
    store->purchase("twd_60");
    store->setAnswer(SandboxStore::Answer::Fail);
    store->purchase("twd_60");
    backend.advanceFrames(1);
    int failures = 0;
    for (const auto& [type, text] : notices->seen)
        failures += type == PurchaseEvent::PURCHASE_FAILED;
    EXPECT_EQ(failures, 4);
    EXPECT_TRUE(store->orders().empty());
}

TEST_F(SandboxFixture, OrdersAndTheKeySurviveARestart) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("sandbox-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string keyPath = (dir / "key.pem").string();
    const std::string key = SandboxStore::loadOrCreateKey(keyPath);
    struct stat sb {};
    ASSERT_EQ(::stat(keyPath.c_str(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 0777, 0600u);
    EXPECT_EQ(SandboxStore::loadOrCreateKey(keyPath), key) << "made once, then read";

    const std::string db = (dir / "orders.sqlite").string();
    {
        auto store = plat::create<SandboxStore>(db, key, "app", std::vector<std::string>{});
        store->init("", false);
        store->purchase("twd_60");
        backend.advanceFrames(1);
    }
    auto again = plat::create<SandboxStore>(db, key, "app", std::vector<std::string>{});
    ASSERT_EQ(again->orders().size(), 1u);
    EXPECT_FALSE(again->orders()[0].consumed);

    std::ofstream(dir / "bad.pem") << "not a key";
    EXPECT_THROW(SandboxStore::loadOrCreateKey((dir / "bad.pem").string()), std::runtime_error);
    std::filesystem::remove_all(dir);
}

TEST_F(SandboxFixture, ABadKeyLeavesTheStoreUnsupported) {
    auto store =
        plat::create<SandboxStore>(":memory:", "no key", "app", std::vector<std::string>{});
    EXPECT_FALSE(store->supported());
    store->purchase("twd_60");
    backend.advanceFrames(1);
    EXPECT_TRUE(store->orders().empty());
}

}  // namespace
