/*
 * Draws 16 bytes from OpenSSL's random generator and has hexEncode write each as two lowercase
 * digits, throwing when the draw fails.
 */
#include "platform/net/IdempotencyKey.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "platform/net/Cipher.h"

namespace plat {

std::string newIdempotencyKey() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no secure random bytes");
    return hexEncode(std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
}

}  // namespace plat
