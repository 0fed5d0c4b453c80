/*
 * Checks DES in ECB mode with PKCS#5 padding, and the Base64 and hex codecs used alongside it.
 * Known answers pin the cipher to OpenSSL's output, and round trips cover other lengths and byte
 * values. Two kinds of failure are kept apart: a key of the wrong length throws, while data that
 * cannot be decoded or decrypted gives an empty optional.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/net/Cipher.h"

namespace {

using plat::base64Decode;
using plat::base64Encode;
using plat::desEcbDecrypt;
using plat::desEcbEncrypt;

std::string b64(const std::string& bytes) {
    return base64Encode(bytes);
}
std::string unb64(const std::string& text) {
    // value() throws on malformed text, so a mistyped constant ends the test instead of being
    // compared as bytes.
    return base64Decode(text).value();
}

// Checked once against: printf '<plain>' | openssl enc -des-ecb -K <hex key>
//   -provider legacy -provider default | base64 -w0
struct KnownAnswer {
    const char* key;
    const char* plain;
    const char* cipherBase64;
};

const KnownAnswer kKnown[] = {
    {"12345678", "abc", "wkuY+tXAWA4="},                                  // one block
    {"12345678", "abcdefgh", "lNRDa8O1tpP+uVm31GQvyw=="},                 // whole padding block
    {"12345678", "", "/rlZt9RkL8s="},                                     // padding only
    {"35716248", "{\"result\":1}", "OpqnoFhseR2oPjalOQuWwA=="},           // a reply
    {"35716248", "你好，世界 café", "ijjEYPF1lLYI/ghKW09v1NOOqOhZjoEI"},  // UTF-8
};

TEST(Cipher, EncryptMatchesOpensslKnownAnswers) {
    for (const auto& k : kKnown) {
        SCOPED_TRACE(k.plain);
        EXPECT_EQ(b64(desEcbEncrypt(k.key, k.plain)), k.cipherBase64);
        auto plain = desEcbDecrypt(k.key, unb64(k.cipherBase64));
        // Stops here on failure, since the next line reads the optional.
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(*plain, k.plain);
    }
}

TEST(Cipher, ThreeCharactersGiveTwelveBase64Characters) {
    for (const char* key : {"00000000", "35716248", "zzzzzzzz"}) {
        // Three bytes are padded to a block of 8, and Base64 writes 8 bytes as three groups of
        // four characters.
        EXPECT_EQ(b64(desEcbEncrypt(key, "xyz")).size(), 12u) << key;
    }
}

TEST(Cipher, WholeBlockInputGetsAFullPaddingBlock) {
    const std::string c = desEcbEncrypt("12345678", "abcdefgh");
    ASSERT_EQ(c.size(), 16u);
    // ECB encrypts each block on its own, so the second block does not depend on the first and
    // equals the encryption of an empty text.
    EXPECT_EQ(c.substr(8), desEcbEncrypt("12345678", ""));  // eight 8s, encrypted
}

TEST(Cipher, RoundTripsUtf8AndBinaryOfEveryLength) {
    const std::string utf8 = "牌局 ♠♥♦♣ — ünïcödé ✓ 😀";
    std::string text;
    for (int n = 0; n < 40; ++n) {
        // Grows the text by one byte a round, giving lengths 1 to 40. Many of them cut a UTF-8
        // character in half, which the cipher must carry through as plain bytes.
        text += utf8[static_cast<std::size_t>(n) % utf8.size()];
        auto back = desEcbDecrypt("35716248", desEcbEncrypt("35716248", text));
        ASSERT_TRUE(back.has_value()) << n;
        EXPECT_EQ(*back, text);
    }
    std::string binary;
    // Includes the zero byte, so the length has to come from the string and not from a terminator.
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    EXPECT_EQ(desEcbDecrypt("abcdefgh", desEcbEncrypt("abcdefgh", binary)).value(), binary);
}

TEST(Cipher, DecryptRefusesPartialBlocksAndBadPadding) {
    const std::string key = "12345678";
    // Padding is added even to an empty text, so a valid cipher text has at least one block.
    EXPECT_FALSE(desEcbDecrypt(key, "").has_value());
    EXPECT_FALSE(desEcbDecrypt(key, "1234567").has_value());
    EXPECT_FALSE(desEcbDecrypt(key, unb64("wkuY+tXAWA4=").substr(0, 7)).has_value());
    // Blocks encrypted without padding (openssl enc -nopad) whose last bytes are not a
    // valid PKCS#5 tail: ending in 0, in 9, and in 02 02 after a 03.
    EXPECT_FALSE(desEcbDecrypt(key, unb64("jnGm/cWNO2o=")).has_value());
    EXPECT_FALSE(desEcbDecrypt(key, unb64("1sf478M5dcw=")).has_value());
    auto shortTail = desEcbDecrypt(key, unb64("cUEpQPvlCvc="));  // ...03 02 02 is valid "02 02"
    ASSERT_TRUE(shortTail.has_value());
    // Two bytes of padding come off the 8, and the 03 before them stays as data.
    EXPECT_EQ(shortTail->size(), 6u);
}

TEST(Cipher, KeyMustBeEightBytes) {
    for (const char* key : {"", "1234567", "123456789"}) {
        EXPECT_THROW(desEcbEncrypt(key, "abc"), std::invalid_argument) << key;
        // The data is one whole block, so only the key can be the reason for the exception.
        EXPECT_THROW(desEcbDecrypt(key, std::string(8, 'x')), std::invalid_argument) << key;
    }
}

TEST(Base64, EncodesTheStandardAlphabetWithPadding) {
    EXPECT_EQ(b64(""), "");
    EXPECT_EQ(b64("f"), "Zg==");
    EXPECT_EQ(b64("fo"), "Zm8=");
    EXPECT_EQ(b64("foo"), "Zm9v");
    EXPECT_EQ(b64("foobar"), "Zm9vYmFy");
    // These three bytes split into the 6-bit values 62, 63, 62, 63, the two that the URL alphabet
    // writes differently.
    EXPECT_EQ(b64("\xfb\xff\xbf"), "+/+/");
    // 100 bytes become 136 characters, long enough to show an encoder that wraps its lines.
    EXPECT_EQ(b64(std::string(100, 'a')).find('\n'), std::string::npos);
}

TEST(Base64, DecodeIsStrict) {
    struct Case {
        const char* text;
        bool ok;
        const char* bytes;
    };
    // One "=" leaves 2 unused bits in the character before it, and two leave 4; they must be zero.
    // In "Zg==" the g is 32, binary 100000, and passes; h is 33, binary 100001, and is refused.
    const Case cases[] = {
        {"", true, ""},
        {"Zg==", true, "f"},
        {"Zm8=", true, "fo"},
        {"Zm9vYmFy", true, "foobar"},
        {"Zg", false, ""},    // missing padding
        {"Zg=", false, ""},   // short
        {"Zh==", false, ""},  // bits beyond the byte set
        {"Zm9=", false, ""},  // likewise with one "="
        {"Z===", false, ""},  // too much padding
        {"====", false, ""},
        {"Zg==Zm8=", false, ""},    // padding inside
        {"Zm9v\nYmFy", false, ""},  // line break
        {"Zm9v YmF", false, ""},    // space
        {"Zm9-YmFy", false, ""},    // URL alphabet
        {"Zm9_YmFy", false, ""},
    };
    for (const auto& c : cases) {
        auto r = base64Decode(c.text);
        EXPECT_EQ(r.has_value(), c.ok) << c.text;
        if (c.ok && r) {
            EXPECT_EQ(*r, c.bytes) << c.text;
        }
    }
    // The explicit length carries the zero bytes into the string. Without it the text would end at
    // "Zm9v", which is valid.
    EXPECT_FALSE(base64Decode(std::string("Zm9v\0\0\0\0", 8)).has_value());
}

TEST(Hex, EncodesAndDecodesEitherCase) {
    EXPECT_EQ(plat::hexEncode("\x01\xab\xff", false), "01abff");
    EXPECT_EQ(plat::hexEncode("\x01\xab\xff", true), "01ABFF");
    EXPECT_EQ(plat::hexDecode("01aBfF").value(), "\x01\xab\xff");
    EXPECT_EQ(plat::hexDecode("").value(), "");
    // An odd number of digits leaves half a byte.
    EXPECT_FALSE(plat::hexDecode("abc").has_value());
    EXPECT_FALSE(plat::hexDecode("zz").has_value());
}

}  // namespace
