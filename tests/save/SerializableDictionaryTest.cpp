// The insertion-ordered map behind the record's resources.
#include "save/SerializableDictionary.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Dict = Quillon::GameSaver::SerializableDictionary<std::string, int>;

std::vector<std::string> Keys(const Dict& d) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : d) keys.push_back(k);
  return keys;
}

// Replacing b leaves it first, whether through the index operator or insert_or_assign. The second
// erase of a returns false because the key is already gone.
TEST(SerializableDictionaryTest, KeepsInsertionOrderThroughReplaceAndErase) {
  Dict d;
  d["b"] = 1;
  d["a"] = 2;
  d.insert_or_assign("c", 3);
  d.insert_or_assign("b", 9);
  EXPECT_EQ(Keys(d), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(d.at("b"), 9);
  EXPECT_TRUE(d.erase("a"));
  EXPECT_FALSE(d.erase("a"));
  // An erased key does not get its old place back: a was second and now comes last, giving b, c,
  // a.
  d["a"] = 4;
  EXPECT_EQ(Keys(d), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(d.size(), 3u);
}

// The dictionary is const, so these lookups cannot insert the key they miss; only at() throws.
TEST(SerializableDictionaryTest, LookupsOfMissingKeys) {
  const Dict d;
  EXPECT_FALSE(d.contains("x"));
  EXPECT_EQ(d.count("x"), 0u);
  EXPECT_EQ(d.find("x"), d.end());
  EXPECT_EQ(d.GetOr("x", 7), 7);
  EXPECT_THROW((void)d.at("x"), std::out_of_range);
}

}  // namespace
