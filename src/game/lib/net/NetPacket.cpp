#include "lib/net/NetPacket.h"

const JsonFields& NetPacket::fields() const {
    static const JsonFields table{
        {"result", &NetPacket::result},
    };
    return table;
}
