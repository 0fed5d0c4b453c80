// Any bytes through the reply path: Base64, DES-ECB, padding, JSON, record filling.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "lib/net/JsonObject.h"
#include "lib/net/NetEvent.h"
#include "lib/net/NetPacket.h"
#include "platform/core/Trace.h"
#include "platform/net/Cipher.h"
#include "util/CryptoHelper.h"

namespace {

const std::string kKey = "35716248";

class Leaf : public JsonObject {
  public:
    std::int32_t id = 0;
    std::string name;
    std::vector<double> values;

    explicit Leaf(const JsonValue& value = nullptr) { input(value); }
    const JsonFields& fields() const override {
        static const JsonFields table{
            {"id", &Leaf::id}, {"name", &Leaf::name}, {"values", &Leaf::values}};
        return table;
    }
};

struct Slot {};

// One field of every kind a reply record can declare.
class Reply : public NetPacket {
  public:
    std::int64_t coin = 0;
    double rate = std::numeric_limits<double>::quiet_NaN();
    std::optional<std::string> token;
    bool flag = false;
    JsonValue raw;
    std::vector<std::int32_t> ints;
    std::vector<std::string> texts;
    std::vector<std::shared_ptr<Leaf>> leaves;
    std::shared_ptr<Leaf> leaf = std::make_shared<Leaf>();
    std::shared_ptr<Slot> picture;

    explicit Reply(const JsonValue& value = nullptr) { input(value); }
    const JsonFields& fields() const override {
        static const JsonFields table{NetPacket::fields(),
                                      {{"coin", &Reply::coin},
                                       {"rate", &Reply::rate},
                                       {"token", &Reply::token},
                                       {"flag", &Reply::flag},
                                       {"raw", &Reply::raw},
                                       {"ints", &Reply::ints},
                                       {"texts", &Reply::texts},
                                       {"leaves", &Reply::leaves},
                                       {"leaf", &Reply::leaf},
                                       {"picture", &Reply::picture}}};
        return table;
    }
};

void fill(const std::string& text) {
    Reply reply(text);
    reply.byString(text);  // a second fill over the first
    (void)reply.toString();
    NetEvent event(NetEvent::STATE_COMPLETE, 2);
    event.data(text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plat::setTraceSink([](const std::string&) {});  // "parse error " on most inputs
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // The bytes as a reply body, as the client reads it.
    if (auto plain = CryptoHelper::decrypt(kKey, bytes)) fill(*plain);
    // The bytes as decrypted text: most bodies never get past Base64.
    fill(bytes);
    // The bytes as cipher blocks.
    if (auto plain = plat::desEcbDecrypt(kKey, bytes)) fill(*plain);

    // Strict Base64 is canonical; the envelope reverses itself.
    if (auto decoded = plat::base64Decode(bytes)) {
        if (plat::base64Encode(*decoded) != bytes) std::abort();
    }
    if (CryptoHelper::decrypt(kKey, CryptoHelper::encrypt(kKey, bytes)) != bytes) std::abort();
    if (auto raw = plat::hexDecode(bytes)) {
        if (plat::hexDecode(plat::hexEncode(*raw, false)) != raw) std::abort();
    }
    return 0;
}
