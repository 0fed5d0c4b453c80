#pragma once
#include <string>

#include "platform/net/Signature.h"

namespace testing_support {

// Signing keys for the sandbox store in tests, made once per test program (small, for speed).
inline const std::string& testStoreKey() {
    static const std::string key = plat::rsaGeneratePrivateKeyPem(1024);
    return key;
}
inline const std::string& otherStoreKey() {
    static const std::string key = plat::rsaGeneratePrivateKeyPem(1024);
    return key;
}

}  // namespace testing_support
