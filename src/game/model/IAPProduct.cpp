/*
 * Fills a product record from the JSON object nested under "product" in IAPProductInfo; its table
 * has the seven pack keys and no NetPacket ones.
 */
#include "model/IAPProduct.h"

IAPProduct::IAPProduct(const JsonValue& value) {
    input(value);
}

const JsonFields& IAPProduct::fields() const {
    static const JsonFields table{
        {"twd_60", &IAPProduct::twd_60},       {"twd_150", &IAPProduct::twd_150},
        {"twd_300", &IAPProduct::twd_300},     {"twd_600", &IAPProduct::twd_600},
        {"twd_1500", &IAPProduct::twd_1500},   {"twd_3000", &IAPProduct::twd_3000},
        {"twd_10000", &IAPProduct::twd_10000},
    };
    return table;
}
