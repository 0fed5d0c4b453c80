#pragma once

// The two kinds of message dialog carried by the message event; the values equal the names.
// Any other kind shows nothing.
struct EnumMsg {
    static constexpr const char* MSG_TYPE_OK = "MSG_TYPE_OK";
    static constexpr const char* MSG_TYPE_YES_NO = "MSG_TYPE_YES_NO";
};
