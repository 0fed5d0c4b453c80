#pragma once
#include <optional>
#include <string>

// Request and reply bodies: Base64 text of DES-ECB (PKCS#5) over the UTF-8 JSON text.
namespace gs::envelope {

std::string seal(const std::string& key, const std::string& json);
// nullopt for a body that is not Base64 of whole blocks with good padding.
std::optional<std::string> open(const std::string& key, const std::string& body);

}  // namespace gs::envelope
