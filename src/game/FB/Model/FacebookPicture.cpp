/*
 * Reads a picture from JSON, whose single key holds the nested details.
 */
#include "FB/Model/FacebookPicture.h"

FacebookPicture::FacebookPicture(const JsonValue& value) {
    input(value);
}

const JsonFields& FacebookPicture::fields() const {
    static const JsonFields table{
        {"data", &FacebookPicture::data},
    };
    return table;
}
