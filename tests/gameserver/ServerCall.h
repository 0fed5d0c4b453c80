#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "gameserver/GameServer.h"
#include "platform/net/Cipher.h"

// Talks to a GameServer the way the client does: sealed JSON in, sealed JSON out.
namespace gstest {

inline const std::string kKey = "35716248";

inline std::string seal(const nlohmann::json& fields, const std::string& key = kKey) {
    return plat::base64Encode(plat::desEcbEncrypt(key, fields.dump()));
}

inline plat::HttpRequest request(const std::string& route, const nlohmann::json& fields,
                                 const std::string& key = kKey) {
    plat::HttpRequest r;
    r.method = "POST";
    r.url = "http://127.0.0.1:8080" + route;
    r.headers["Content-type"] = "application/json";
    r.body = seal(fields, key);
    return r;
}

// The opened reply; a "status" key is added for a non-200 answer, "undecodable" for a body
// that does not open.
inline nlohmann::json openReply(const plat::HttpResponse& response, const std::string& key = kKey) {
    if (response.status != 200) return {{"status", response.status}};
    auto bytes = plat::base64Decode(response.body);
    auto text = bytes ? plat::desEcbDecrypt(key, *bytes) : std::nullopt;
    if (!text) return {{"undecodable", response.body}};
    return nlohmann::json::parse(*text);
}

inline nlohmann::json call(gs::GameServer& server, const std::string& route,
                           const nlohmann::json& fields) {
    return openReply(server.handle(request(route, fields)));
}

// Signs a fresh account up and in; returns the token.
inline std::string signUpAndIn(gs::GameServer& server, const std::string& uuid,
                               const std::string& name) {
    call(server, "/users/signup", {{"uuid", uuid}, {"name", name}, {"device", "ANDROID"}});
    return call(server, "/users/signin",
                {{"uuid", uuid}, {"device", "ANDROID"}, {"version", "1.0.0"}})
        .value("token", "");
}

}  // namespace gstest
