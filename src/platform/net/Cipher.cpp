/*
 * Encrypts and decrypts byte strings with single DES in ECB mode, and converts bytes to and from
 * base64 and hex. Both DES functions go through runDes, which borrows one cipher object that is
 * loaded on first use and shared by the whole process. The text conversions keep no state and do
 * not depend on the DES part. Malformed input to a decoder or to decryption gives nullopt, while a
 * key of the wrong length or a failed OpenSSL setup throws.
 */
#include "platform/net/Cipher.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <stdexcept>

namespace plat {
namespace {

// Single DES is only in the legacy provider. It is loaded into a library context of our
// own so that the rest of the process keeps OpenSSL's default configuration.
class DesProvider {
  public:
    DesProvider() {
        ctx_ = OSSL_LIB_CTX_new();
        if (!ctx_) throw std::runtime_error("cipher: no OpenSSL library context");
        legacy_ = OSSL_PROVIDER_load(ctx_, "legacy");
        // Once a provider is loaded explicitly, OpenSSL no longer adds the default one to that
        // context by itself.
        deflt_ = OSSL_PROVIDER_load(ctx_, "default");
        if (legacy_ && deflt_) cipher_ = EVP_CIPHER_fetch(ctx_, "DES-ECB", nullptr);
        // Also catches a provider that failed to load, since the fetch was then skipped. The
        // destructor does not run when a constructor throws, so what was acquired is released by
        // hand.
        if (!cipher_) {
            release();
            throw std::runtime_error("cipher: DES-ECB unavailable (OpenSSL legacy provider)");
        }
    }
    ~DesProvider() { release(); }
    DesProvider(const DesProvider&) = delete;
    DesProvider& operator=(const DesProvider&) = delete;

    const EVP_CIPHER* cipher() const { return cipher_; }

  private:
    // Frees in reverse order of dependence: the cipher, then the providers, then the context they
    // live in. The null checks let it clean up a half-built object.
    void release() {
        if (cipher_) EVP_CIPHER_free(cipher_);
        if (legacy_) OSSL_PROVIDER_unload(legacy_);
        if (deflt_) OSSL_PROVIDER_unload(deflt_);
        if (ctx_) OSSL_LIB_CTX_free(ctx_);
        cipher_ = nullptr;
        legacy_ = deflt_ = nullptr;
        ctx_ = nullptr;
    }

    OSSL_LIB_CTX* ctx_ = nullptr;
    OSSL_PROVIDER* legacy_ = nullptr;
    OSSL_PROVIDER* deflt_ = nullptr;
    EVP_CIPHER* cipher_ = nullptr;
};

const EVP_CIPHER* desEcb() {
    // If the constructor throws, the static stays uninitialised and the next call tries again. The
    // provider keeps ownership of the cipher, so callers must not free it.
    static DesProvider provider;  // thread-safe one-time load
    return provider.cipher();
}

// Lets unique_ptr free the context on every way out of runDes, including the throws.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Runs one whole encryption or decryption; nullopt when OpenSSL reports a failure
// (for decryption: bad padding).
std::optional<std::string> runDes(const std::string& key8, const std::string& in, bool encrypt) {
    // OpenSSL gets the key as a bare pointer without a length, so a shorter key would be read past
    // its end.
    if (key8.size() != 8) throw std::invalid_argument("cipher: the key must be 8 bytes");
    const EVP_CIPHER* cipher = desEcb();
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw std::runtime_error("cipher: out of memory");
    const auto* key = reinterpret_cast<const unsigned char*>(key8.data());
    if (EVP_CipherInit_ex2(ctx.get(), cipher, key, nullptr, encrypt ? 1 : 0, nullptr) != 1)
        throw std::runtime_error("cipher: DES-ECB initialisation failed");
    // PKCS#5 block padding is OpenSSL's default.
    std::string out(in.size() + 8, '\0');
    // The 8 spare bytes make room for padding, which is added even to full blocks: 5 bytes encrypt
    // to 8, and 8 bytes to 16.
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int n1 = 0;
    int n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1)
        return std::nullopt;
    // Writes behind what the update produced. When decrypting, the update holds back the last
    // block, and its padding is checked and removed here.
    if (EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1) return std::nullopt;
    // Decrypting 16 bytes that hold 8 bytes of text gives n1 = 8 and n2 = 0, so the result shrinks
    // to 8.
    out.resize(static_cast<std::size_t>(n1) + static_cast<std::size_t>(n2));
    return out;
}

// Returns -1 for anything outside the alphabet, '=' included, which is how misplaced padding gets
// refused.
int b64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

int hexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string desEcbEncrypt(const std::string& key8, const std::string& plain) {
    auto out = runDes(key8, plain, true);
    if (!out) throw std::runtime_error("cipher: DES-ECB encryption failed");
    return *out;
}

std::optional<std::string> desEcbDecrypt(const std::string& key8, const std::string& cipher) {
    // Checked ahead of the input, so a wrong key length throws even when the cipher text is
    // malformed too.
    if (key8.size() != 8) throw std::invalid_argument("cipher: the key must be 8 bytes");
    // Padding makes even an empty plain text one block long, so valid input is a positive multiple
    // of 8.
    if (cipher.empty() || cipher.size() % 8 != 0) return std::nullopt;
    return runDes(key8, cipher, false);
}

std::string base64Encode(const std::string& bytes) {
    // EVP_EncodeBlock writes one line with no break and a terminating NUL.
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    // Four bytes need two groups, so the buffer has 8 + 1 places. The returned length leaves out
    // the NUL, which the resize then drops.
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> base64Decode(const std::string& text) {
    // OpenSSL's block decoder skips whitespace and accepts stray padding, so the text is
    // checked here first; it then only turns valid groups into bytes.
    if (text.size() % 4 != 0) return std::nullopt;
    // Must come before the padding test, which reads the last two characters.
    if (text.empty()) return std::string();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t len = text.size();
    int pad = 0;
    // "TQ==" has pad 2 and "TWE=" has pad 1. In "T===" pad is also 2, and the loop below refuses
    // the '=' that remains.
    if (p[len - 1] == '=') pad = p[len - 2] == '=' ? 2 : 1;
    for (std::size_t i = 0; i < len - pad; ++i)
        if (b64Value(p[i]) < 0) return std::nullopt;
    // The bits of the last group that carry no byte must be zero.
    if (pad == 2 && (b64Value(p[len - 3]) & 0x0F)) return std::nullopt;
    // "TWE=" passes because E is 4, whose two low bits are clear. "TWF=" is refused, though its
    // full bytes are the same.
    if (pad == 1 && (b64Value(p[len - 2]) & 0x03)) return std::nullopt;
    std::string out(len / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), p, static_cast<int>(len));
    if (n < 0 || static_cast<std::size_t>(n) != out.size()) return std::nullopt;
    // The block decoder counts padding as zero bytes: "TWE=" yields 3, of which 2 are kept.
    out.resize(out.size() - pad);
    return out;
}

std::string hexEncode(const std::string& bytes, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type keeps c >> 4 within 0 to 15; a negative char would index outside the
    // digits.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::optional<std::string> hexDecode(const std::string& text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = hexValue(static_cast<unsigned char>(text[i]));
        int lo = hexValue(static_cast<unsigned char>(text[i + 1]));
        // One bad character rejects the whole text. Empty text never gets here and decodes to an
        // empty string.
        if (hi < 0 || lo < 0) return std::nullopt;
        // "4f" gives (4 << 4) | 15 = 79.
        out += static_cast<char>((hi << 4) | lo);
    }
    return out;
}

}  // namespace plat
