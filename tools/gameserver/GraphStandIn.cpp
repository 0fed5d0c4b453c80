/*
 * Serves a small social graph over HTTP from test users in memory. handle() splits the address,
 * merges query and form fields, and picks a route by what follows the configured path; the device
 * login and pictures need no token, the profile and friend list do. A device login starts in
 * deviceLogin(), waits in logins_ until approve() or decline() marks it, and ends when
 * loginStatus() trades it for a token. Tokens go to the database as digests, so tokenOwner() can
 * check one with just the database, while users and logins live in this object. Callers should ask
 * owns() before handle(), which cuts the path prefix off without checking it.
 */
#include "gameserver/GraphStandIn.h"

#include <algorithm>
#include <cctype>

#include "gameserver/Database.h"
#include "gameserver/Tokens.h"

namespace gs {

namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS graph_tokens (
    digest TEXT PRIMARY KEY,
    fb_id TEXT NOT NULL,
    expires_at INTEGER NOT NULL
);
)";

// Decodes one key or value of a query or form. A '%' without two hex digits after it stays as it
// is, so "%41+%4" becomes "A %4".
std::string percentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit((unsigned char)s[i + 1]) &&
                   std::isxdigit((unsigned char)s[i + 2])) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Splits at '&' before decoding, so an encoded "%26" stays inside its value. A key without '='
// maps to an empty string, empty pairs are skipped, and the last of several equal keys wins.
std::map<std::string, std::string> formOf(const std::string& text) {
    std::map<std::string, std::string> out;
    size_t start = 0;
    // The test is <= because the last pair ends at text.size(), which puts start one past it and
    // ends the loop; an empty text takes one pass and adds nothing.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            out[percentDecode(pair.substr(0, eq))] =
                eq == std::string::npos ? "" : percentDecode(pair.substr(eq + 1));
        }
        start = end + 1;
    }
    return out;
}

// "http://host:port/graph/me?x" -> {"http://host:port", "/graph/me", "x"}; a bare path has
// no origin.
struct Address {
    std::string origin, path, query;
};

Address split(const std::string& url) {
    Address a;
    std::string rest = url;
    if (auto scheme = url.find("://"); scheme != std::string::npos) {
        // The search starts after "://" so that its own slashes are not taken for the start of the
        // path. Without a later slash the whole address is the origin and the path becomes "/".
        const auto slash = url.find('/', scheme + 3);
        a.origin = url.substr(0, slash);
        rest = slash == std::string::npos ? "/" : url.substr(slash);
    }
    const auto q = rest.find('?');
    a.path = rest.substr(0, q);
    if (q != std::string::npos) a.query = rest.substr(q + 1);
    return a;
}

plat::HttpResponse json(int status, const nlohmann::json& body) {
    return {status, body.dump()};
}

// The login polls answer "pending", "declined" and "expired" all with status 400, so a client has
// to tell them apart by the code or message in this body.
plat::HttpResponse graphError(int status, const std::string& message, int code) {
    return json(status,
                {{"error", {{"message", message}, {"type", "OAuthException"}, {"code", code}}}});
}

// A small picture: a 24-bit BMP of one colour drawn from the id, which SDL reads natively.
std::string bmp(const std::string& id, int w, int h) {
    // An FNV-1a hash of the id, so the same id gives the same colour each time. Each channel falls
    // in 64 to 191, which keeps the fill distinct from the white border.
    unsigned hash = 2166136261u;
    for (unsigned char c : id) hash = (hash ^ c) * 16777619u;
    const unsigned char r = 64 + (hash & 0x7f), g = 64 + ((hash >> 8) & 0x7f),
                        b = 64 + ((hash >> 16) & 0x7f);
    // BMP rows are padded to a multiple of four bytes: a width of 120 gives 360 with no padding, a
    // width of 2 gives 8 for 6 bytes of colour. The loop below must append exactly this padding or
    // the sizes in the header no longer match.
    const int row = (w * 3 + 3) / 4 * 4;
    const std::uint32_t pixels = static_cast<std::uint32_t>(row * h);
    std::string out;
    // BMP fields are little-endian; writing byte by byte keeps the result independent of the
    // host's byte order.
    auto u16 = [&](std::uint32_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>((v >> 8) & 0xff);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    out += "BM";
    // The file size: 14 bytes of file header and 40 of info header come before the pixels, so 120
    // by 120 gives 54 + 43200 = 43254.
    u32(54 + pixels);
    u32(0);
    u32(54);
    u32(40);
    u32(static_cast<std::uint32_t>(w));
    u32(static_cast<std::uint32_t>(h));
    u16(1);
    u16(24);
    u32(0);
    u32(pixels);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool border = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
            // BMP stores a pixel as blue, green, red.
            out += static_cast<char>(border ? 255 : b);
            out += static_cast<char>(border ? 255 : g);
            out += static_cast<char>(border ? 255 : r);
        }
        out.append(static_cast<size_t>(row - w * 3), '\0');
    }
    return out;
}

// False for an empty string, so callers can go on to use the text as a number or id.
bool digitsOnly(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

GraphStandIn::GraphStandIn(Database& db, std::string path) : db_(db), path_(std::move(path)) {
    db_.createOnce(kSchema);
    // Brings the path to one form, with a leading slash and no trailing one: "graph/" becomes
    // "/graph". owns() and handle() compare and cut by this exact text.
    if (path_.empty() || path_[0] != '/') path_ = "/" + path_;
    while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
    // A circle for play: everyone knows Ann; Ann knows everyone.
    addUser({"100001",
             "Ann Lee",
             "ann@example.com",
             "female",
             21,
             {"100002", "100003", "100004", "100005", "100006", "100007", "100008"}});
    addUser({"100002", "Bob Chen", "bob@example.com", "male", 18, {"100001", "100003"}});
    addUser({"100003", "Cathy Wu", "cathy@example.com", "female", 21, {"100001", "100002"}});
    addUser({"100004", "Dan Lin", "dan@example.com", "male", 21, {"100001"}});
    addUser({"100005", "Eve Huang", "eve@example.com", "female", 18, {"100001"}});
    addUser({"100006", "Frank Wang", "frank@example.com", "male", 21, {"100001"}});
    addUser({"100007", "Grace Tsai", "grace@example.com", "female", 21, {"100001"}});
    addUser({"100008", "Henry Liu", "henry@example.com", "male", 21, {"100001"}});
}

bool GraphStandIn::owns(const std::string& url) const {
    const std::string path = split(url).path;
    // The added slash keeps a longer name such as "/graphs" from counting as lying under "/graph".
    return path == path_ || path.rfind(path_ + "/", 0) == 0;
}

// A user with a known id replaces the old one in place, so ids stay unique in users_ and a default
// user can be overridden.
void GraphStandIn::addUser(GraphUser user) {
    for (auto& u : users_) {
        if (u.id == user.id) {
            u = std::move(user);
            return;
        }
    }
    users_.push_back(std::move(user));
}

std::optional<GraphUser> GraphStandIn::user(const std::string& id) const {
    for (const auto& u : users_) {
        if (u.id == id) return u;
    }
    return std::nullopt;
}

std::vector<GraphUser> GraphStandIn::users() const {
    return users_;
}

// The plain token exists just in the return value; the table gets its digest and cannot give it
// back. The id is not checked here, but handle() refuses a token whose user is not in users_.
std::string GraphStandIn::issueToken(const std::string& userId, std::int64_t now) {
    std::string token = "GRAPH" + newToken();
    Statement q(db_, "INSERT INTO graph_tokens (digest, fb_id, expires_at) VALUES (?1, ?2, ?3)");
    q.bind(1, tokenDigest(token)).bind(2, userId).bind(3, now + kTokenLifetime).run();
    return token;
}

std::optional<std::string> GraphStandIn::tokenOwner(Database& db, const std::string& token,
                                                    std::int64_t now) {
    if (token.empty()) return std::nullopt;
    db.createOnce(kSchema);
    // The expiry second itself no longer counts: a token issued at 1000 expires at 5185000 and
    // last works at 5184999.
    Statement q(db, "SELECT fb_id FROM graph_tokens WHERE digest = ?1 AND expires_at > ?2");
    q.bind(1, tokenDigest(token)).bind(2, now);
    if (!q.step()) return std::nullopt;
    return q.text(0);
}

// Marks the login and issues nothing; the token is made when the device next polls loginStatus().
// A login already approved or declined is passed over, so a second approval returns false.
bool GraphStandIn::approve(const std::string& userCode, const std::string& email) {
    std::optional<std::string> who;
    for (const auto& u : users_) {
        if (!email.empty() && u.email == email) who = u.id;
    }
    if (!who) return false;
    for (auto& l : logins_) {
        if (l.userCode == userCode && !l.declined && !l.approvedUser) {
            l.approvedUser = who;
            return true;
        }
    }
    return false;
}

// An approved login can no longer be declined. Declining twice succeeds until a poll removes the
// login.
bool GraphStandIn::decline(const std::string& userCode) {
    for (auto& l : logins_) {
        if (l.userCode == userCode && !l.approvedUser) {
            l.declined = true;
            return true;
        }
    }
    return false;
}

std::string GraphStandIn::pendingUserCode() const {
    // New logins are appended, so walking backwards finds the newest first.
    for (auto it = logins_.rbegin(); it != logins_.rend(); ++it) {
        if (!it->approvedUser && !it->declined) return it->userCode;
    }
    return {};
}

plat::HttpResponse GraphStandIn::handle(const plat::HttpRequest& request, std::int64_t now) {
    const Address a = split(request.url);
    auto query = formOf(a.query);
    // emplace does not overwrite, so a field in the address wins over the same field in the body.
    for (auto& [k, v] : formOf(request.body)) query.emplace(k, v);
    // The address the client reached us by, for the page links and pictures it follows.
    std::string origin = a.origin;
    if (origin.empty()) {
        auto host = request.headers.find("Host");
        if (host == request.headers.end()) host = request.headers.find("host");
        origin = "http://" + (host != request.headers.end() ? host->second : "127.0.0.1");
    }
    const std::string base = origin + path_;
    // Relies on the path starting with path_; substr throws when the path is shorter than that.
    const std::string sub = a.path.substr(path_.size());

    // These routes come before the token check because a device that is logging in has no token
    // yet.
    if (sub == "/device/login") return deviceLogin(now, base);
    if (sub == "/device/login_status") return loginStatus(query, now);
    if (sub == "/device") return approvePage(query);

    // "/<id>/picture"
    if (sub.size() > 9 && sub.compare(sub.size() - 8, 8, "/picture") == 0) {
        const std::string id = sub.substr(1, sub.size() - 9);
        if (!digitsOnly(id) || !user(id)) return graphError(404, "Unknown user", 803);
        return {200, bmp(id, 120, 120)};
    }

    const auto token = query.find("access_token");
    const auto owner = token == query.end() ? std::nullopt : tokenOwner(db_, token->second, now);
    if (!owner) return graphError(400, "Invalid OAuth access token.", 190);
    // A token can outlive its user, since tokens are in the database and users in memory; it is
    // then refused like an invalid one.
    const auto me = user(*owner);
    if (!me) return graphError(400, "Invalid OAuth access token.", 190);
    if (sub == "/me") return json(200, this->me(*me, base));
    if (sub == "/me/friends") return json(200, friends(*me, base, query));
    return graphError(404, "Unknown path components", 2500);
}

nlohmann::json GraphStandIn::pictureOf(const std::string& id, const std::string& base) const {
    return {
        {"data",
         {{"is_silhouette", false}, {"url", base + "/" + id + "/picture?width=120&height=120"}}}};
}

nlohmann::json GraphStandIn::me(const GraphUser& u, const std::string& base) const {
    return {{"id", u.id},
            {"name", u.name},
            {"email", u.email},
            {"gender", u.gender},
            {"age_range", {{"min", u.ageMin}}},
            {"picture", pictureOf(u.id, base)}};
}

nlohmann::json GraphStandIn::friends(const GraphUser& u, const std::string& base,
                                     const std::map<std::string, std::string>& query) const {
    // The cursor is an index into the friend list. Text that is not digits, or is longer than
    // eight of them, starts from the first page, which also keeps stoul from overflowing.
    std::size_t after = 0;
    if (auto it = query.find("after");
        it != query.end() && digitsOnly(it->second) && it->second.size() < 9) {
        after = std::stoul(it->second);
    }
    nlohmann::json data = nlohmann::json::array();
    // With seven friends and a page size of 5, the first page holds 0 to 4 and links to after=5,
    // the second holds 5 and 6 and has no link. A cursor past the end gives an empty page.
    const std::size_t end = std::min(u.friends.size(), after + static_cast<size_t>(pageSize_));
    for (std::size_t i = after; i < end; ++i) {
        const auto f = user(u.friends[i]);
        // A friend id may name nobody in users_; it is still listed, under a made-up name.
        const std::string name = f ? f->name : "Friend " + u.friends[i];
        data.push_back(
            {{"id", u.friends[i]}, {"name", name}, {"picture", pictureOf(u.friends[i], base)}});
    }
    nlohmann::json page = {{"data", data}, {"summary", {{"total_count", u.friends.size()}}}};
    nlohmann::json paging = nlohmann::json::object();
    if (end < u.friends.size()) {
        std::string next = base + "/me/friends?";
        if (auto f = query.find("fields"); f != query.end()) next += "fields=" + f->second + "&";
        // at() cannot throw here, because handle() has already found the token in this query.
        next += "limit=" + std::to_string(pageSize_) + "&after=" + std::to_string(end) +
                "&access_token=" + query.at("access_token");
        paging["next"] = next;
    }
    if (!paging.empty()) page["paging"] = paging;
    return page;
}

plat::HttpResponse GraphStandIn::deviceLogin(std::int64_t now, const std::string& base) {
    DeviceLogin l;
    l.code = newToken();
    const std::string digits = newToken();
    // Eight letters and digits people can read out: "ABCD-1234".
    static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string code;
    for (size_t i = 0; i < 8; ++i) {
        // Two hex digits make a byte and 256 is a multiple of 32, so each character is equally
        // likely: "2a" is 42, 42 % 32 is 10, which gives 'L'. The alphabet has no I, O, 0 or 1,
        // which are easily confused.
        code += kAlphabet[std::stoi(digits.substr(i * 2, 2), nullptr, 16) % 32];
        if (i == 3) code += '-';
    }
    l.userCode = code;
    l.expiresAt = now + kCodeLifetime;
    logins_.push_back(l);
    // Bounds the list at 64 logins by dropping the oldest; a device still polling for that one is
    // told its code expired.
    if (logins_.size() > 64) logins_.erase(logins_.begin());
    return json(200, {{"code", l.code},
                      {"user_code", l.userCode},
                      {"verification_uri", base + "/device"},
                      {"expires_in", kCodeLifetime},
                      {"interval", kPollSeconds}});
}

// Answers one poll. A declined, expired or completed login is removed as it is reported, so the
// next poll with that code falls through to "code_expired", as does an unknown or absent code.
plat::HttpResponse GraphStandIn::loginStatus(const std::map<std::string, std::string>& query,
                                             std::int64_t now) {
    const auto code = query.find("code");
    for (auto it = logins_.begin(); code != query.end() && it != logins_.end(); ++it) {
        if (it->code != code->second) continue;
        if (it->declined) {
            logins_.erase(it);
            return graphError(400, "authorization_declined", 1349173);
        }
        // Tested before the approval, so a login approved but not polled in time yields no token.
        if (it->expiresAt <= now) {
            logins_.erase(it);
            return graphError(400, "code_expired", 1349152);
        }
        if (!it->approvedUser) return graphError(400, "authorization_pending", 1349174);
        // Copied out first, because the erase destroys the login that holds it.
        const std::string user = *it->approvedUser;
        logins_.erase(it);  // a code gives one token
        return json(200, {{"access_token", issueToken(user, now)}, {"expires_in", kTokenLifetime}});
    }
    return graphError(400, "code_expired", 1349152);
}

plat::HttpResponse GraphStandIn::approvePage(const std::map<std::string, std::string>& query) {
    const auto code = query.find("user_code");
    if (code == query.end()) return graphError(400, "missing user_code", 100);
    // The mere presence of "decline" counts, whatever its value, and it takes precedence over an
    // e-mail sent along.
    if (auto d = query.find("decline"); d != query.end()) {
        return decline(code->second) ? json(200, {{"success", true}})
                                     : graphError(400, "unknown code", 100);
    }
    const auto email = query.find("email");
    if (email == query.end() || !approve(code->second, email->second)) {
        return graphError(400, "unknown code or test user", 100);
    }
    return json(200, {{"success", true}});
}

}  // namespace gs
