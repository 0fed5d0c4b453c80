/*
 * Keeps an event's reply text and result code in step when the text is replaced.
 */
#include "lib/net/NetEvent.h"

#include "lib/net/NetPacket.h"

const std::string& NetEvent::text() const {
    static const std::string none;
    return data_ ? *data_ : none;
}

void NetEvent::data(std::optional<std::string> value) {
    // Parsed before the move below empties value; no text resets result to 0.
    result = value ? NetPacket(*value).result : 0;
    data_ = std::move(value);
}
