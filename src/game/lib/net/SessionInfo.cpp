/*
 * Describes one request and hands it to its transport function. Parameters are held as a writer
 * function, so their JSON is produced when write() is called.
 */
#include "lib/net/SessionInfo.h"

NetParams::NetParams(JsonValue fields) {
    // Shared, so copying the NetParams does not copy the JSON tree.
    auto copy = std::make_shared<const JsonValue>(std::move(fields));
    writer_ = [copy] { return *copy; };
}

NetParams::NetParams(std::shared_ptr<const JsonValue> fields) {
    writer_ = [fields] { return fields ? *fields : JsonValue::object(); };
}

NetParams::NetParams(std::shared_ptr<const JsonObject> record, int) {
    // The record is serialised at each write, so changes made to it after this call are still
    // sent.
    writer_ = [record] { return record ? record->toJson() : JsonValue::object(); };
}

NetParams NetParams::live(std::function<JsonValue()> writer) {
    NetParams p;
    p.writer_ = std::move(writer);
    return p;
}

JsonValue NetParams::write() const {
    if (!writer_) return JsonValue::object();
    JsonValue v = writer_();
    // A writer that yields null counts as having no parameters.
    return v.is_null() ? JsonValue::object() : v;
}

SessionInfo::SessionInfo(std::int32_t protocol, NetParams params, std::string route, Method method,
                         std::int32_t timeout, NetCallback onDone, NetCallback onFail)
    : protocol(protocol),
      params(std::move(params)),
      route(std::move(route)),
      method(std::move(method)),
      timeout(timeout),
      onDone(std::move(onDone)),
      onFail(std::move(onFail)) {}

void SessionInfo::execute() const {
    // The callbacks are not passed on; without a method nothing happens.
    if (method) method(protocol, route, params, timeout);
}
