/*
 * Makes, reads and uses RSA keys through OpenSSL's EVP calls. Private keys come in as PEM through
 * readPrivate; public keys leave as Base64 through publicDerBase64 and come back through
 * readPublicBase64 when rsaVerify checks a signature. Keys, BIOs and digest contexts sit in
 * unique_ptrs, so an early return releases them. The calls share no state of their own.
 */
#include "platform/net/Signature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <stdexcept>

#include "platform/net/Cipher.h"

namespace plat {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct MdFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Bio = std::unique_ptr<BIO, BioFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdFree>;

// The BIO reads text in place without a copy, so text has to outlive it.
Bio memory(const std::string& text) {
    return Bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

std::string drain(BIO* bio) {
    char* data = nullptr;
    // data points into the BIO's own buffer, hence the copy before the caller frees the BIO.
    const long n = BIO_get_mem_data(bio, &data);
    return n > 0 ? std::string(data, static_cast<std::size_t>(n)) : std::string();
}

Key readPrivate(const std::string& pem) {
    auto bio = memory(pem);
    if (!bio) return nullptr;
    return Key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
}

std::optional<std::string> publicDerBase64(EVP_PKEY* key) {
    unsigned char* der = nullptr;
    // Given a null pointer, i2d_PUBKEY allocates the buffer itself, which is why OPENSSL_free has
    // to release it.
    const int n = i2d_PUBKEY(key, &der);
    if (n <= 0) return std::nullopt;
    std::string bytes(reinterpret_cast<char*>(der), static_cast<std::size_t>(n));
    OPENSSL_free(der);
    return base64Encode(bytes);
}

Key readPublicBase64(const std::string& base64) {
    auto der = base64Decode(base64);
    if (!der || der->empty()) return nullptr;
    const auto* p = reinterpret_cast<const unsigned char*>(der->data());
    // d2i_PUBKEY moves p past what it read: for a 294-byte key with one extra byte, p stops at 294
    // while the data ends at 295, and the key is refused below.
    Key key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der->size())));
    // Trailing bytes after the key are not a key of ours.
    if (key && p != reinterpret_cast<const unsigned char*>(der->data()) + der->size()) {
        return nullptr;
    }
    // Other key types, such as elliptic-curve ones, decode here just as well, so the type is
    // checked separately.
    if (key && EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) return nullptr;
    return key;
}

}  // namespace

std::string rsaGeneratePrivateKeyPem(int bits) {
    Key key(EVP_RSA_gen(static_cast<unsigned int>(bits)));
    if (!key) throw std::runtime_error("cannot generate an RSA key");
    Bio out(BIO_new(BIO_s_mem()));
    // No cipher and no pass phrase are given, so the PEM text is the unencrypted key.
    if (!out || PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr,
                                         nullptr) != 1) {
        throw std::runtime_error("cannot write the RSA key");
    }
    return drain(out.get());
}

std::optional<std::string> rsaPublicKeyOf(const std::string& privatePem) {
    auto key = readPrivate(privatePem);
    if (!key) return std::nullopt;
    return publicDerBase64(key.get());
}

std::optional<std::string> rsaPublicKeyFromPem(const std::string& publicPem) {
    auto bio = memory(publicPem);
    if (!bio) return std::nullopt;
    Key key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!key) return std::nullopt;
    return publicDerBase64(key.get());
}

std::optional<std::string> rsaSign(const std::string& privatePem, const std::string& data) {
    auto key = readPrivate(privatePem);
    if (!key) return std::nullopt;
    MdCtx ctx(EVP_MD_CTX_new());
    std::size_t len = 0;
    // The first EVP_DigestSign has no buffer and only asks for the greatest length: 256 bytes for
    // a 2048-bit key, which makes 344 Base64 characters. The second call signs and sets the true
    // length, hence the resize.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &len,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1) {
        return std::nullopt;
    }
    std::string sig(len, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &len,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1) {
        return std::nullopt;
    }
    sig.resize(len);
    return base64Encode(sig);
}

bool rsaVerify(const std::string& publicKeyBase64, const std::string& data,
               const std::string& signatureBase64) {
    auto key = readPublicBase64(publicKeyBase64);
    auto sig = base64Decode(signatureBase64);
    if (!key || !sig || sig->empty()) return false;
    MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) {
        return false;
    }
    // The result can also be negative on an error, so only a comparison with 1 means a match.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(sig->data()),
                            sig->size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size()) == 1;
}

}  // namespace plat
