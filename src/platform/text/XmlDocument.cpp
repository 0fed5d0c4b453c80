/*
 * Turns XML text into a tree of plain XmlElement values. pugixml parses the text into a temporary
 * document, and a recursive copy takes names, attributes and child elements out of it before it is
 * destroyed. Lookups then scan that copy in document order.
 */
#include "platform/text/XmlDocument.h"

#include <pugixml.hpp>

namespace plat {

namespace {
// Documents come from the network: a bound on nesting keeps a hostile file from
// exhausting the stack.
constexpr int kMaxDepth = 64;

// The root counts as depth 1, so 64 levels pass and a 65th fails the whole copy, leaving e partly
// filled.
bool convert(const pugi::xml_node& node, int depth, XmlElement& e) {
    if (depth > kMaxDepth) return false;
    e.name = node.name();
    for (const auto& a : node.attributes()) e.attributes.emplace_back(a.name(), a.value());
    for (const auto& c : node.children()) {
        // Text and CDATA nodes are children too in pugixml.
        if (c.type() != pugi::node_element) continue;
        e.children.emplace_back();
        // The reference from back() stays valid because this vector grows again only after the
        // recursive call returns.
        if (!convert(c, depth + 1, e.children.back())) return false;
    }
    return true;
}
}  // namespace

// An absent attribute and one with an empty value look the same here.
std::string XmlElement::attribute(const std::string& key) const {
    for (const auto& [k, v] : attributes) {
        if (k == key) return v;
    }
    return {};
}

// The pointer leads into children, so changing that vector or destroying this element can leave it
// dangling.
const XmlElement* XmlElement::child(const std::string& childName) const {
    for (const auto& c : children) {
        if (c.name == childName) return &c;
    }
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::childrenNamed(const std::string& childName) const {
    std::vector<const XmlElement*> out;
    for (const auto& c : children) {
        if (c.name == childName) out.push_back(&c);
    }
    return out;
}

std::optional<XmlElement> XmlDocument::parse(const std::string& text, std::string* error) {
    pugi::xml_document doc;
    // pugixml expands only the predefined entities and never fetches external ones.
    const auto result = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!result) {
        if (error) *error = result.description();
        return std::nullopt;
    }
    const auto root = doc.document_element();
    if (!root) {
        if (error) *error = "no element";
        return std::nullopt;
    }
    XmlElement out;
    if (!convert(root, 1, out)) {
        if (error) *error = "elements nested too deeply";
        return std::nullopt;
    }
    return out;
}

}  // namespace plat
