/*
 * Parses small documents and walks the tree from the root, then checks that bad input gives an
 * empty result and an error text. Lookups that find nothing don't fail: a missing child is null
 * and a missing attribute is an empty string.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/XmlDocument.h"

namespace {

TEST(XmlDocumentTest, ReadsElementsAndAttributesInDocumentOrder) {
    const auto root = plat::XmlDocument::parse(
        "<?xml version=\"1.0\"?><voices><menu><voice name=\"a\" url=\"u1\"/>"
        "<!-- note --><voice name=\"b\" url=\"u2\"/></menu><battle/></voices>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "voices");
    const auto* menu = root->child("menu");
    ASSERT_NE(menu, nullptr);
    const auto voices = menu->childrenNamed("voice");
    // The comment between the two voices must not count as a child or end the list.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0]->attribute("name"), "a");
    EXPECT_EQ(voices[1]->attribute("url"), "u2");
    EXPECT_EQ(voices[1]->attribute("missing"), "");
    EXPECT_EQ(root->child("lobby"), nullptr);
}

TEST(XmlDocumentTest, RefusesMalformedEmptyAndTooDeepDocuments) {
    std::string error;
    EXPECT_FALSE(plat::XmlDocument::parse("<a><b></a>", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(plat::XmlDocument::parse("", &error));
    std::string deep;
    // A hundred nested elements, all properly closed, so the depth limit is the only ground for
    // refusing them.
    for (int i = 0; i < 100; ++i) deep += "<e>";
    for (int i = 0; i < 100; ++i) deep += "</e>";
    EXPECT_FALSE(plat::XmlDocument::parse(deep, &error));
    EXPECT_EQ(error, "elements nested too deeply");
}

}  // namespace
