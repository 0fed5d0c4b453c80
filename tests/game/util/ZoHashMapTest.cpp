/*
 * Puts, replaces, removes and copies entries in a map of shared pointers, checking the count and
 * the returned values. The steps of a test build on one another, so their order matters. A null
 * value stands for absence throughout: putting one takes the key out, and a put or remove that
 * finds no old value returns one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "util/collection/ZoHashMap.h"

namespace {

using Map = ZoHashMap<std::string, std::shared_ptr<int>>;

TEST(ZoHashMapTest, CountFollowsTheStoredKeys) {
    Map m;
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(2);
    EXPECT_EQ(m.put("a", a), nullptr);
    EXPECT_EQ(m.size(), 1);
    EXPECT_EQ(m.put("a", b), a) << "the old value comes back";
    EXPECT_EQ(m.size(), 1);
    EXPECT_EQ(m.get("a"), b);
    EXPECT_EQ(m.put("a", nullptr), b) << "null removes";
    EXPECT_EQ(m.size(), 0);
    EXPECT_FALSE(m.containsKey("a"));
    EXPECT_EQ(m.put("c", nullptr), nullptr);
    EXPECT_TRUE(m.isEmpty());
    EXPECT_EQ(m.remove("zz"), nullptr);
    EXPECT_EQ(m.size(), 0);
}

TEST(ZoHashMapTest, ValuesCompareByIdentity) {
    Map m;
    auto a = std::make_shared<int>(1);
    m.put("a", a);
    EXPECT_TRUE(m.containsValue(a));
    // This pointer leads to another int that is also 1, so a comparison of the pointed-to values
    // would wrongly find it.
    EXPECT_FALSE(m.containsValue(std::make_shared<int>(1)));
}

TEST(ZoHashMapTest, CloneIsIndependentAndTextListsEntries) {
    ZoHashMap<std::string, std::shared_ptr<int>> m;
    m.put("k", std::make_shared<int>(3));
    auto c = m.clone();
    c.put("j", std::make_shared<int>(4));
    EXPECT_EQ(m.size(), 1);
    EXPECT_EQ(c.size(), 2);
    EXPECT_EQ(m.keys(), std::vector<std::string>{"k"});
    // Searching backwards from position 0 can match at the start alone, which leaves the printed
    // form of the pointer unchecked.
    EXPECT_EQ(m.toString().rfind("HashMap Content:\nk -> ", 0), 0u);
    m.clear();
    EXPECT_EQ(m.size(), 0);
    EXPECT_EQ(m.toString(), "HashMap Content:\n");
}

TEST(ZoHashMapTest, NullKeyIsRefused) {
    ZoHashMap<const char*, std::shared_ptr<int>> m;
    try {
        m.put(nullptr, std::make_shared<int>(1));
        // Reached when put does not throw, so a silently accepted null key fails the test.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "cannot put a value with undefined or null key!");
    }
    EXPECT_EQ(m.size(), 0);
}

}  // namespace
