/*
 * Records the program's trace lines and searches them for values that must not appear there.
 * watch() has to come first; a run then takes a mark(), gathers its secrets with collect() and
 * passes both to check(). Lines and findings sit in one process-wide state, so findings outlast
 * the run that caused them until takeFindings() removes them.
 */
#include "support/TraceSecrets.h"

#include <set>

#include "platform/core/Trace.h"

namespace testing_support {

namespace {
struct State {
    bool on = false;
    std::vector<std::string> lines;
    std::vector<std::string> findings;
};
// A function-local static is built on first use, so watch() may be called early in the program's
// start.
State& state() {
    static State s;
    return s;
}

bool secretKey(const std::string& key) {
    // "sn": a prize code pays whoever holds it; "fb_token": the Facebook access token that
    // binding and the Facebook sign-up carry.
    static const std::set<std::string> keys = {"token",       "receipt",      "signature",
                                               "signedData",  "access_token", "accessToken",
                                               "signed_data", "sn",           "fb_token"};
    return keys.count(key) > 0;
}

// Gathers strings at any depth; numbers, booleans and nulls are passed over.
void leaves(const nlohmann::json& v, std::vector<std::string>& into) {
    if (v.is_string()) {
        into.push_back(v.get<std::string>());
    } else if (v.is_structured()) {
        for (const auto& e : v) leaves(e, into);
    }
}
}  // namespace

void TraceSecrets::watch() {
    state().on = true;
    plat::setTraceWatch([](const std::string& line) { state().lines.push_back(line); });
}

bool TraceSecrets::watching() {
    return state().on;
}

std::size_t TraceSecrets::mark() {
    return state().lines.size();
}

void TraceSecrets::check(std::size_t from, const std::vector<std::string>& secrets) {
    auto& s = state();
    if (!s.on) return;
    // Every request carries the same token: one finding a line for each secret, not each copy.
    std::set<std::string> seen;
    for (const auto& secret : secrets) {
        // Texts under 8 characters are skipped, since something as short as "en" would turn up in
        // ordinary lines.
        if (secret.size() < 8 || !seen.insert(secret).second) continue;
        for (std::size_t i = from; i < s.lines.size(); ++i) {
            if (s.lines[i].find(secret) != std::string::npos)
                s.findings.push_back("a secret of " + std::to_string(secret.size()) +
                                     " characters in: " + s.lines[i]);
        }
    }
    // Takes the log back to the mark: with 100 lines before it and 40 after, 100 remain and mark()
    // gives 100 again.
    if (from < s.lines.size())
        s.lines.erase(s.lines.begin() + static_cast<long>(from), s.lines.end());
}

void TraceSecrets::collect(const nlohmann::json& fields, std::vector<std::string>& into) {
    if (fields.is_array()) {
        for (const auto& e : fields) collect(e, into);
        return;
    }
    if (!fields.is_object()) return;
    for (const auto& [key, value] : fields.items()) {
        if (secretKey(key)) {
            leaves(value, into);
            // A receipt is sent as its store's JSON text: its parts are secrets too.
            if (value.is_string()) {
                // With exceptions off, text that is not JSON, such as a plain token, gives a
                // discarded value instead of throwing.
                const auto inner = nlohmann::json::parse(value.get<std::string>(), nullptr, false);
                if (!inner.is_discarded()) leaves(inner, into);
            }
        } else if (value.is_structured()) {
            collect(value, into);
        }
    }
}

const std::vector<std::string>& TraceSecrets::findings() {
    return state().findings;
}

// Takes from an index to the end: from 2 with five findings returns three and leaves two. An index
// at or past the end returns none.
std::vector<std::string> TraceSecrets::takeFindings(std::size_t from) {
    auto& f = state().findings;
    if (from >= f.size()) return {};
    std::vector<std::string> taken(f.begin() + static_cast<long>(from), f.end());
    f.erase(f.begin() + static_cast<long>(from), f.end());
    return taken;
}

}  // namespace testing_support
