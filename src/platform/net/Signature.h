#pragma once
#include <optional>
#include <string>

// RSA signatures for store receipts: the store signs a receipt's signed data with its
// private key, the game server checks it with the public key it hands to the client.
// Keys travel as PEM (private) and as Base64 of the DER SubjectPublicKeyInfo (public, the
// form app stores hand out as the app's key). Signatures are RSA PKCS#1 v1.5 over SHA-256,
// Base64. Safe to call from several threads.
namespace plat {

// A new private key of that many bits, as PKCS#8 PEM. Throws std::runtime_error.
std::string rsaGeneratePrivateKeyPem(int bits = 2048);

// The public half of a PEM private key, as Base64 DER; nullopt when the PEM is not a key.
std::optional<std::string> rsaPublicKeyOf(const std::string& privatePem);

// The public key in a PEM file's text ("BEGIN PUBLIC KEY") as Base64 DER; nullopt otherwise.
std::optional<std::string> rsaPublicKeyFromPem(const std::string& publicPem);

// Base64 signature of data; nullopt when the key can't be read or signing fails.
std::optional<std::string> rsaSign(const std::string& privatePem, const std::string& data);

// True only for a well-formed key and a signature of exactly these bytes.
bool rsaVerify(const std::string& publicKeyBase64, const std::string& data,
               const std::string& signatureBase64);

}  // namespace plat
