#include <gtest/gtest.h>

#include <vector>

#include "platform/net/Signature.h"
#include "support/StoreKeys.h"

namespace {

using testing_support::otherStoreKey;
using testing_support::testStoreKey;

TEST(Signature, SignedBytesVerifyWithThePublicHalfOnly) {
    const std::string data = R"({"orderId":"SBX.1","productId":"twd_60"})";
    const auto sig = plat::rsaSign(testStoreKey(), data);
    ASSERT_TRUE(sig);
    const auto pub = plat::rsaPublicKeyOf(testStoreKey());
    ASSERT_TRUE(pub);
    EXPECT_TRUE(plat::rsaVerify(*pub, data, *sig));

    std::string changed = data;
    changed[changed.size() - 3] = '9';
    EXPECT_FALSE(plat::rsaVerify(*pub, changed, *sig)) << "changed data";
    EXPECT_FALSE(plat::rsaVerify(*plat::rsaPublicKeyOf(otherStoreKey()), data, *sig))
        << "another store's key";
    std::string badSig = *sig;
    badSig[4] = badSig[4] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(plat::rsaVerify(*pub, data, badSig)) << "changed signature";
}

TEST(Signature, MalformedKeysAndSignaturesAreRefusedNotCrashed) {
    const std::string data = "x";
    const auto sig = *plat::rsaSign(testStoreKey(), data);
    const auto pub = *plat::rsaPublicKeyOf(testStoreKey());
    for (const std::string& key :
         std::vector<std::string>{"", "not base64!", "QUJDRA==", pub + "AAAA", pub.substr(8)}) {
        EXPECT_FALSE(plat::rsaVerify(key, data, sig)) << key;
    }
    for (const std::string s : {"", "%%%", "QUJDRA=="}) {
        EXPECT_FALSE(plat::rsaVerify(pub, data, s)) << s;
    }
    EXPECT_FALSE(
        plat::rsaPublicKeyOf("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"));
    EXPECT_FALSE(plat::rsaSign("no key", data));
}

TEST(Signature, APublicPemGivesTheSameKeyAsItsPrivateHalf) {
    // What openssl writes with "pkey -pubout" for the server's --store-key.
    const auto pub = *plat::rsaPublicKeyOf(testStoreKey());
    std::string pem = "-----BEGIN PUBLIC KEY-----\n";
    for (std::size_t i = 0; i < pub.size(); i += 64) pem += pub.substr(i, 64) + "\n";
    pem += "-----END PUBLIC KEY-----\n";
    EXPECT_EQ(plat::rsaPublicKeyFromPem(pem), pub);
    EXPECT_FALSE(plat::rsaPublicKeyFromPem(testStoreKey())) << "a private key is not a public one";
}

}  // namespace
