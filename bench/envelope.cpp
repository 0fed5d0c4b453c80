// The game-server envelope for a sign-in sized request: JSON write, DES-ECB, Base64, and
// back, beside OpenSSL's raw DES-ECB over the same bytes.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "lib/net/NetPacket.h"
#include "lib/net/SessionInfo.h"
#include "platform/core/Trace.h"
#include "util/CryptoHelper.h"

namespace {

// Times the client's envelope on a sign-in request and compares it with bare cipher work. The
// fields are written to JSON, encrypted and decrypted with one key and parsed as a packet, while
// RawDes puts the same JSON through the cipher alone. The first benchmark also divides the two
// times into a ratio; the others time sealing and the raw cipher by themselves. RawDes passes this
// key as a bare pointer and DES reads eight bytes from it, so it must not get shorter.
const std::string kKey = "35716248";

NetParams signinFields() {
    return {{"uuid", "0123456789ABCDEF"}, {"device", "ANDROID"}, {"version", "1.0.0"}};
}

// Compact JSON on one line; invalid UTF-8 is replaced instead of making dump throw.
std::string writeFields(const NetParams& p) {
    return p.write().dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

// One request out and its reply back, as the client does them.
std::int32_t roundTrip(const NetParams& fields) {
    const std::string body = CryptoHelper::encrypt(kKey, writeFields(fields));
    // The sealed request is opened again as if it were the reply, so no server takes part.
    auto plain = CryptoHelper::decrypt(kKey, body);
    return NetPacket(plain.value_or("")).result;
}

// Raw single DES from a legacy-provider context of the benchmark's own.
class RawDes {
  public:
    RawDes() {
        ctx_ = OSSL_LIB_CTX_new();
        // OpenSSL 3 keeps single DES in the legacy provider. Loading one explicitly stops the
        // default provider from loading by itself, hence the second load.
        OSSL_PROVIDER_load(ctx_, "legacy");
        OSSL_PROVIDER_load(ctx_, "default");
        cipher_ = EVP_CIPHER_fetch(ctx_, "DES-ECB", nullptr);
        if (!cipher_) throw std::runtime_error("DES-ECB unavailable");
        evp_ = EVP_CIPHER_CTX_new();
    }
    ~RawDes() {
        // Whatever was made from the library context is freed before it.
        EVP_CIPHER_CTX_free(evp_);
        EVP_CIPHER_free(cipher_);
        OSSL_LIB_CTX_free(ctx_);
    }
    // Encrypts then decrypts in place-sized buffers; returns the plain length.
    int run(const std::string& plain) {
        // Padding fills up to the next multiple of eight, so 511 plain bytes make 512 and are the
        // most that fits.
        unsigned char out[512];
        unsigned char back[512];
        int n = 0, m = 0, total = 0;
        const auto* key = reinterpret_cast<const unsigned char*>(kKey.data());
        EVP_EncryptInit_ex2(evp_, cipher_, key, nullptr, nullptr);
        EVP_EncryptUpdate(evp_, out, &n, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size()));
        EVP_EncryptFinal_ex(evp_, out + n, &m);
        const int len = n + m;
        EVP_DecryptInit_ex2(evp_, cipher_, key, nullptr, nullptr);
        EVP_DecryptUpdate(evp_, back, &n, out, len);
        total = n;
        // Decryption holds back the last block until here, where the padding is stripped.
        EVP_DecryptFinal_ex(evp_, back + n, &m);
        return total + m;
    }

  private:
    OSSL_LIB_CTX* ctx_ = nullptr;
    EVP_CIPHER* cipher_ = nullptr;
    EVP_CIPHER_CTX* evp_ = nullptr;
};

template <class F>
double nsPerCall(F&& f, int calls) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / calls;
}

void BM_EnvelopeRoundTrip(benchmark::State& state) {
    plat::setTraceSink([](const std::string&) {});
    const NetParams fields = signinFields();
    for (auto _ : state) benchmark::DoNotOptimize(roundTrip(fields));

    // The envelope's cost in units of OpenSSL's bare cipher work over the same bytes.
    RawDes raw;
    const std::string plain = writeFields(fields);
    // Both sides are timed by the same helper, outside the measured loop. With 1000 ns raw and
    // 4000 ns for the envelope the ratio is 4.
    const double rawNs = nsPerCall([&] { benchmark::DoNotOptimize(raw.run(plain)); }, 20000);
    const double envNs = nsPerCall([&] { benchmark::DoNotOptimize(roundTrip(fields)); }, 20000);
    state.counters["ratio_to_raw_des"] = envNs / rawNs;
    state.counters["bytes"] = static_cast<double>(plain.size());
    plat::setTraceSink(nullptr);
}
BENCHMARK(BM_EnvelopeRoundTrip);

void BM_EnvelopeSealOnly(benchmark::State& state) {
    const NetParams fields = signinFields();
    // Writing the JSON is part of the measured time here, unlike in BM_RawDesEcb.
    for (auto _ : state) benchmark::DoNotOptimize(CryptoHelper::encrypt(kKey, writeFields(fields)));
}
BENCHMARK(BM_EnvelopeSealOnly);

void BM_RawDesEcb(benchmark::State& state) {
    RawDes raw;
    const std::string plain = writeFields(signinFields());
    for (auto _ : state) benchmark::DoNotOptimize(raw.run(plain));
}
BENCHMARK(BM_RawDesEcb);

}  // namespace

BENCHMARK_MAIN();
