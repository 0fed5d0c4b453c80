/*
 * Ties the JSON names of one option to its members, which input fills when the object is
 * constructed.
 */
#include "Double/Model/DoubleConfig.h"

DoubleConfig::DoubleConfig(const JsonValue& value) {
    input(value);
}

const JsonFields& DoubleConfig::fields() const {
    static const JsonFields table{
        {"id", &DoubleConfig::id},
        {"name", &DoubleConfig::name},
        {"multiple", &DoubleConfig::multiple},
        {"cards", &DoubleConfig::cards},
    };
    return table;
}
