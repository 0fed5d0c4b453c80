#include "platform/storage/KeyValueStore.h"

namespace plat {

const char* StoreValue::kindName(Kind k) {
    switch (k) {
        case Kind::Text:
            return "text";
        case Kind::Flag:
            return "flag";
        case Kind::Integer:
            return "integer";
    }
    return "?";
}

}  // namespace plat
