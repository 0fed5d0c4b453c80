#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "lib/net/JsonObject.h"
#include "lib/net/NetEvent.h"
#include "platform/core/Callback.h"

using NetCallback = plat::Callback<NetEvent&>;

// The fields object of a call. It is written as JSON only when the call starts, so what a
// caller changes in a shared object (or in what a writer reads) before then is sent.
class NetParams {
  public:
    NetParams() = default;  // {}
    // A JSON object, copied now: request(p, {{"token", t}, {"table_id", 3}}).
    NetParams(JsonValue::initializer_list_t fields) : NetParams(JsonValue(fields)) {}
    NetParams(JsonValue fields);
    // The caller's own object, read when the call starts.
    NetParams(std::shared_ptr<const JsonValue> fields);
    NetParams(std::shared_ptr<JsonValue> fields)
        : NetParams(std::shared_ptr<const JsonValue>(std::move(fields))) {}
    // A plain record: its declared fields, read when the call starts.
    template <class R, class = std::enable_if_t<std::is_base_of_v<JsonObject, R>>>
    NetParams(std::shared_ptr<R> record) : NetParams(record, 0) {}
    // Anything else the caller keeps alive: called when the call starts.
    static NetParams live(std::function<JsonValue()> writer);

    JsonValue write() const;

  private:
    NetParams(std::shared_ptr<const JsonObject> record, int);
    std::function<JsonValue()> writer_;
};

// One queued call of the game-server client.
class SessionInfo {
  public:
    using Method = std::function<void(std::int32_t protocol, const std::string& route,
                                      const NetParams& params, std::int32_t timeout)>;

    SessionInfo(std::int32_t protocol, NetParams params, std::string route, Method method,
                std::int32_t timeout, NetCallback onDone, NetCallback onFail);

    void execute() const;

    std::int32_t protocol;
    NetParams params;
    std::string route;
    Method method;
    std::int32_t timeout;
    NetCallback onDone;
    NetCallback onFail;
    // Set when the call starts: the JSON text sent and, for a route that changes the
    // account, its Idempotency-Key.
    std::string body;
    std::string key;
};
