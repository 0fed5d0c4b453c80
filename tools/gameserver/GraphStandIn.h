#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/Http.h"

namespace gs {

class Database;

// A person of the Graph stand-in.
struct GraphUser {
    std::string id;  // digits, as the Graph's ids are
    std::string name;
    std::string email;
    std::string gender;
    int ageMin = 21;
    std::vector<std::string> friends;  // ids, in the order the Graph lists them
};

// The local stand-in of the Facebook Graph, served under the Graph path of the settings
// ("/graph"): test users with friends, "/me", "/me/friends" in pages with `paging.next`,
// pictures, the device login that it approves for its test users, and access tokens that
// it issues and the account routes check. Tokens live in the server's database as digests.
class GraphStandIn {
  public:
    // `origin` and `path` make the Graph's address as the client's settings give it.
    GraphStandIn(Database& db, std::string path = "/graph",
                 std::string origin = "http://127.0.0.1:8787");

    // True when the address (full or a bare path) lies under the Graph path.
    bool owns(const std::string& url) const;
    // A query, form or Host header that is not UTF-8 is a plain 400; a failure inside is a
    // plain 500 that tells nothing.
    plat::HttpResponse handle(const plat::HttpRequest& request, std::int64_t now);

    // Test users; the defaults are a small circle of friends for play.
    void addUser(GraphUser user);
    std::optional<GraphUser> user(const std::string& id) const;
    std::vector<GraphUser> users() const;
    void setPageSize(int size) { pageSize_ = size < 1 ? 1 : size; }
    void setOrigin(std::string origin);

    // The device login: approve the code shown to the player for the test user with that
    // e-mail (false when there is no such code or user), or decline it.
    bool approve(const std::string& userCode, const std::string& email);
    bool decline(const std::string& userCode);
    // The user code of the newest login that waits, for tests; empty when none waits.
    std::string pendingUserCode() const;
    // A token for that user at once, without a login (tests of the routes).
    std::string issueToken(const std::string& userId, std::int64_t now);

    // The Facebook id whose live token this is, or none.
    static std::optional<std::string> tokenOwner(Database& db, const std::string& token,
                                                 std::int64_t now);

    static constexpr std::int64_t kTokenLifetime = 60 * 24 * 3600;
    static constexpr std::int64_t kCodeLifetime = 600;
    static constexpr int kPollSeconds = 5;

  private:
    plat::HttpResponse serve(const plat::HttpRequest& request, std::int64_t now);

    struct DeviceLogin {
        std::string code;  // the device's secret, polled with
        std::string userCode;
        std::int64_t expiresAt = 0;
        std::optional<std::string> approvedUser;
        bool declined = false;
    };

    nlohmann::json me(const GraphUser& u, const std::string& base) const;
    nlohmann::json friends(const GraphUser& u, const std::string& base,
                           const std::map<std::string, std::string>& query) const;
    plat::HttpResponse deviceLogin(std::int64_t now, const std::string& base);
    plat::HttpResponse loginStatus(const std::map<std::string, std::string>& query,
                                   std::int64_t now);
    plat::HttpResponse approvePage(const std::map<std::string, std::string>& query);
    nlohmann::json pictureOf(const std::string& id, const std::string& base) const;

    Database& db_;
    std::string path_;
    std::string origin_;
    std::vector<GraphUser> users_;
    std::vector<DeviceLogin> logins_;
    int pageSize_ = 5;
};

}  // namespace gs
