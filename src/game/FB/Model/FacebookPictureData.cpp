/*
 * Reads the picture's address and its silhouette flag from JSON, both through the same field
 * table.
 */
#include "FB/Model/FacebookPictureData.h"

FacebookPictureData::FacebookPictureData(const JsonValue& value) {
    input(value);
}

const JsonFields& FacebookPictureData::fields() const {
    static const JsonFields table{
        {"is_silhouette", &FacebookPictureData::is_silhouette},
        {"url", &FacebookPictureData::url},
    };
    return table;
}
