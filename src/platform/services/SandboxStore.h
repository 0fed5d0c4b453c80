#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/PurchaseService.h"

struct sqlite3;

namespace plat {

// The desktop's stand-in for an app store, behaving as one does for test purchases: every
// purchase of a product it sells is approved (or answered as a test sets), gets an order
// with a signed receipt, and stays "paid" until the app consumes it, across restarts. Orders
// live in SQLite; receipts are signed with the store's own RSA key, whose public half the
// game server is given to check them. Notices come on a later frame through the scheduler.
class SandboxStore : public PurchaseService {
  public:
    enum class Answer { Approve, Cancel, Fail };

    struct Order {
        std::string orderId;
        std::string productId;
        std::string signedData;
        std::string signature;
        bool consumed = false;
    };

    // dbPath ":memory:" for tests. products: the ids it sells (empty: any id). A database that
    // can't be opened leaves the store unsupported (traced), never a crash.
    SandboxStore(const std::string& dbPath, std::string privateKeyPem, std::string appId,
                 std::vector<std::string> products);
    ~SandboxStore() override;
    SandboxStore(const SandboxStore&) = delete;
    SandboxStore& operator=(const SandboxStore&) = delete;

    // The key file at path, made (mode 0600) when absent. Throws std::runtime_error when it
    // exists and is not a private key, or can't be written.
    static std::string loadOrCreateKey(const std::string& path);

    bool supported() const override;
    void init(const std::string& publicKey, bool debug) override;
    void purchase(const std::string& productId) override;
    void requestProducts(const std::vector<std::string>& productIds,
                         const std::vector<std::string>& subscriptionIds) override;
    bool consume(const std::string& productId, const std::string& receiptJson) override;

    // What the next buy dialogs answer (tests; the desktop approves).
    void setAnswer(Answer answer) { answer_ = answer; }
    std::vector<Order> orders() const;
    // The public key of the store as Base64 DER (what the game server is given).
    const std::string& publicKey() const { return publicKey_; }
    bool initialised() const { return initialised_; }

  private:
    std::optional<Order> createOrder(const std::string& productId);
    std::string purchaseJson(const Order& order) const;
    void notify(const std::string& type, std::string text);
    bool sells(const std::string& productId) const;

    sqlite3* db_ = nullptr;
    std::string privateKeyPem_;
    std::string publicKey_;
    std::string appId_;
    std::vector<std::string> products_;
    Answer answer_ = Answer::Approve;
    bool initialised_ = false;
};

}  // namespace plat
