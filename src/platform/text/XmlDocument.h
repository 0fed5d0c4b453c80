#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// One element of a read XML document, with its attributes and child elements in document
// order (text content is not kept: the app reads attributes only).
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;

    // The attribute's value; empty when absent.
    std::string attribute(const std::string& key) const;
    // The first child of that name, or null.
    const XmlElement* child(const std::string& childName) const;
    std::vector<const XmlElement*> childrenNamed(const std::string& childName) const;
};

class XmlDocument {
  public:
    // The root element of the text; none, with the reason in `error`, when it is not
    // well-formed XML or holds no element.
    static std::optional<XmlElement> parse(const std::string& text, std::string* error = nullptr);
};

}  // namespace plat
