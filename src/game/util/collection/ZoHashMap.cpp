#include "util/collection/ZoHashMap.h"

#include "platform/core/Object.h"

// The form the app uses (voices by name), compiled once here so that the template is
// checked with every build.
template class ZoHashMap<std::string, std::shared_ptr<plat::Object>>;
