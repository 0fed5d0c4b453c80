#include "platform/services/SandboxStore.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/net/Cipher.h"
#include "platform/net/Signature.h"
#include "platform/time/Scheduler.h"

namespace plat {

namespace {

using Json = nlohmann::json;

const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS orders (
    order_id TEXT PRIMARY KEY,
    product_id TEXT NOT NULL,
    signed_data TEXT NOT NULL,
    signature TEXT NOT NULL,
    consumed INTEGER NOT NULL DEFAULT 0,
    at INTEGER NOT NULL
);
)sql";

std::string randomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) {
        throw std::runtime_error("no random bytes for a store order");
    }
    return hexEncode(raw, true);
}

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

struct Stmt {
    Stmt(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) s = nullptr;
    }
    ~Stmt() { sqlite3_finalize(s); }
    Stmt& text(int i, const std::string& v) {
        if (s) sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& integer(int i, std::int64_t v) {
        if (s) sqlite3_bind_int64(s, i, v);
        return *this;
    }
    int step() { return s ? sqlite3_step(s) : SQLITE_ERROR; }
    std::string column(int i) const {
        const auto* t = sqlite3_column_text(s, i);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_stmt* s = nullptr;
};

}  // namespace

SandboxStore::SandboxStore(const std::string& dbPath, std::string privateKeyPem, std::string appId,
                           std::vector<std::string> products)
    : privateKeyPem_(std::move(privateKeyPem)),
      appId_(std::move(appId)),
      products_(std::move(products)) {
    if (auto key = rsaPublicKeyOf(privateKeyPem_)) {
        publicKey_ = *key;
    } else {
        trace("sandbox store: the signing key is not a private key; purchases are off");
        return;
    }
    if (sqlite3_open_v2(dbPath.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        trace("sandbox store: cannot open its orders; purchases are off");
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    if (dbPath != ":memory:") ::chmod(dbPath.c_str(), 0600);
}

SandboxStore::~SandboxStore() {
    if (db_) sqlite3_close(db_);
}

std::string SandboxStore::loadOrCreateKey(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        if (!rsaPublicKeyOf(text.str())) {
            throw std::runtime_error("sandbox store key " + path + " is not a private key");
        }
        return text.str();
    }
    const std::string pem = rsaGeneratePrivateKeyPem();
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw std::runtime_error("cannot write the sandbox store key " + path);
    const bool written = ::write(fd, pem.data(), pem.size()) == static_cast<ssize_t>(pem.size());
    ::close(fd);
    if (!written) throw std::runtime_error("cannot write the sandbox store key " + path);
    return pem;
}

bool SandboxStore::supported() const {
    return db_ != nullptr;
}

void SandboxStore::init(const std::string&, bool debug) {
    initialised_ = true;
    if (debug) trace("sandbox store: ready");
    notify(PurchaseEvent::PURCHASES_ENABLED, "sandbox");
}

bool SandboxStore::sells(const std::string& productId) const {
    if (productId.empty()) return false;
    if (products_.empty()) return true;
    for (const auto& p : products_) {
        if (p == productId) return true;
    }
    return false;
}

std::optional<SandboxStore::Order> SandboxStore::createOrder(const std::string& productId) {
    Order order;
    order.orderId = "SBX." + randomHex(8);
    order.productId = productId;
    order.signedData =
        Json{{"orderId", order.orderId}, {"packageName", appId_}, {"productId", productId},
             {"purchaseTime", nowMs()},  {"purchaseState", 0},    {"purchaseToken", randomHex(16)}}
            .dump();
    auto sig = rsaSign(privateKeyPem_, order.signedData);
    if (!sig) return std::nullopt;
    order.signature = *sig;
    Stmt q(db_,
           "INSERT INTO orders (order_id, product_id, signed_data, signature, at) "
           "VALUES (?1, ?2, ?3, ?4, ?5)");
    q.text(1, order.orderId).text(2, productId).text(3, order.signedData).text(4, order.signature);
    q.integer(5, nowMs() / 1000);
    if (q.step() != SQLITE_DONE) return std::nullopt;
    return order;
}

std::string SandboxStore::purchaseJson(const Order& order) const {
    return Json{{"receiptType", "sandbox"},
                {"productId", order.productId},
                {"receipt", {{"signedData", order.signedData}, {"signature", order.signature}}}}
        .dump();
}

void SandboxStore::purchase(const std::string& productId) {
    if (!supported()) return;
    if (!initialised_) {
        notify(PurchaseEvent::PURCHASE_FAILED, "store not initialised");
        return;
    }
    if (!sells(productId)) {
        notify(PurchaseEvent::PURCHASE_FAILED, "unknown product " + productId);
        return;
    }
    switch (answer_) {
        case Answer::Cancel:
            notify(PurchaseEvent::PURCHASE_FAILED, "cancelled by the player");
            return;
        case Answer::Fail:
            notify(PurchaseEvent::PURCHASE_FAILED, "payment declined");
            return;
        case Answer::Approve:
            break;
    }
    auto order = createOrder(productId);
    if (!order) {
        notify(PurchaseEvent::PURCHASE_FAILED, "the order could not be kept");
        return;
    }
    trace("sandbox store: test purchase of " + productId + " approved");
    notify(PurchaseEvent::PURCHASE_SUCCEEDED, purchaseJson(*order));
}

void SandboxStore::requestProducts(const std::vector<std::string>& productIds,
                                   const std::vector<std::string>&) {
    if (!supported()) return;
    Json products = Json::array();
    Json purchases = Json::array();
    for (const auto& id : productIds) {
        if (!sells(id)) continue;
        products.push_back({{"productId", id}, {"type", "inapp"}});
        Stmt q(db_,
               "SELECT order_id, product_id, signed_data, signature FROM orders "
               "WHERE product_id = ?1 AND consumed = 0 ORDER BY at, rowid");
        q.text(1, id);
        while (q.step() == SQLITE_ROW) {
            Order order{q.column(0), q.column(1), q.column(2), q.column(3), false};
            purchases.push_back(Json::parse(purchaseJson(order)));
        }
    }
    notify(PurchaseEvent::PRODUCTS_RECEIVED,
           Json{{"products", products}, {"purchases", purchases}}.dump());
}

bool SandboxStore::consume(const std::string& productId, const std::string& receiptJson) {
    if (!supported()) return false;
    const Json receipt = Json::parse(receiptJson, nullptr, false);
    if (!receipt.is_object() || !receipt.contains("signedData") ||
        !receipt["signedData"].is_string()) {
        return false;
    }
    const Json data = Json::parse(receipt["signedData"].get<std::string>(), nullptr, false);
    if (!data.is_object() || !data.contains("orderId") || !data["orderId"].is_string()) {
        return false;
    }
    Stmt q(
        db_,
        "UPDATE orders SET consumed = 1 WHERE order_id = ?1 AND product_id = ?2 AND consumed = 0");
    q.text(1, data["orderId"].get<std::string>()).text(2, productId);
    return q.step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

std::vector<SandboxStore::Order> SandboxStore::orders() const {
    std::vector<Order> out;
    if (!db_) return out;
    Stmt q(db_,
           "SELECT order_id, product_id, signed_data, signature, consumed FROM orders "
           "ORDER BY at, rowid");
    while (q.step() == SQLITE_ROW) {
        out.push_back(
            {q.column(0), q.column(1), q.column(2), q.column(3), sqlite3_column_int(q.s, 4) != 0});
    }
    return out;
}

void SandboxStore::notify(const std::string& type, std::string text) {
    if (!hasPlatform() || !platform().scheduler) {
        trace("sandbox store: no clock to deliver a notice on");
        return;
    }
    auto keep = self<SandboxStore>();
    platform().scheduler->setTimeout(Callback<>::fn([keep, type, text = std::move(text)] {
                                         PurchaseEvent notice(type, text);
                                         keep->dispatchEvent(notice);
                                     }),
                                     1);
}

}  // namespace plat
