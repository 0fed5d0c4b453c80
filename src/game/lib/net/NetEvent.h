#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Event.h"

// The transport's outcome of one request, triggered on the bus. Neither bubbles nor can be
// cancelled.
class NetEvent : public plat::Event {
  public:
    static constexpr const char* STATE_COMPLETE = "NetEventComplete";
    static constexpr const char* STATE_FAIL = "NetEventFail";
    static constexpr const char* STATE_IO_ERROR = "NetEventIOError";
    static constexpr const char* STATE_TIMEOUT = "NetEventTimeout";

    // Stores data as given, without reading it.
    explicit NetEvent(std::string type, std::int32_t protocol = -1,
                      std::optional<std::string> data = std::nullopt)
        : plat::Event(std::move(type), false, false), protocol(protocol), data_(std::move(data)) {}

    std::int32_t protocol;  // route number; -999 for the Facebook flow's page reads
    std::int32_t result = 0;

    const std::optional<std::string>& data() const { return data_; }
    // The body text, empty when there is none.
    const std::string& text() const;
    // Reads the text as a reply (NetPacket) for `result`, then stores it.
    void data(std::optional<std::string> value);

  private:
    std::optional<std::string> data_;
};
