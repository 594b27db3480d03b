/*
 * Checks a JSON parser that bounds nesting: which texts it accepts, how its one-line error names
 * the place, that very deep text is refused, and that it fills either of two JSON types. The first
 * two tests walk tables of cases, with Nested building the deep texts. A refusal is an empty
 * optional, with its reason written through the error pointer.
 */
#include "engine/core/ParseJsonBounded.h"

#include <string>

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

// With depth 2 and square brackets this gives [[1]]. An opener holding two brackets adds two
// levels per repeat.
std::string Nested(int depth, const std::string& open, const std::string& close) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += "1";
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(ParseJsonBoundedTest, AcceptsDocumentsUpToTheBoundAndRefusesDeeperOnes) {
  // Depth counts the arrays and objects open at once, so a bare scalar needs 0 and [[1], [2],
  // [[3]]] needs 3, though it holds five arrays.
  const struct {
    const char* name;
    std::string text;
    int maxDepth;
    bool accepted;
  } cases[] = {
      {"scalar", "1", 0, true},
      {"at the bound", Nested(4, "[", "]"), 4, true},
      {"one past the bound", Nested(5, "[", "]"), 4, false},
      {"objects count as arrays do", R"({"a": {"b": [1]}})", 3, true},
      {"object one past", R"({"a": {"b": [[1]]}})", 3, false},
      {"brackets in strings do not count", R"(["[[[[{{{{", "\"[[[["])", 1, true},
      {"siblings do not add up", "[[1], [2], [[3]]]", 3, true},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto doc = engine::ParseJsonBounded(c.text, c.maxDepth, &error);
    EXPECT_EQ(doc.has_value(), c.accepted) << c.name << ": " << error;
    if (!c.accepted) {
      EXPECT_THAT(error, HasSubstr("nested at most " + std::to_string(c.maxDepth))) << c.name;
    }
  }
}

TEST(ParseJsonBoundedTest, ErrorsSayWhereAsAJsonPath) {
  // Byte offsets count from zero: in the first case the sixth opening bracket, one past the bound
  // of 5, is byte 40. In the long path 64 object and array pairs fill the 128 levels, and the
  // middle is shortened to (...).
  const struct {
    const char* name;
    std::string text;
    int maxDepth;
    const char* path;
    const char* says;
  } cases[] = {
      {"too deep", R"({"objects": [{"children": [{"children": [[1]]}]}]})", 5, "$.objects[0].children[0].children: ",
       "nested at most 5 levels deep, found deeper nesting at byte 40"},
      {"too deep inside a long path", Nested(200, R"({"c": [)", "]}"), 128, "$.c[0].c[0].c(...).c[0].c[0]: ",
       "nested at most 128 levels deep"},
      {"number past a double", R"({"objects": [{"position": [0, 1e309, 0]}]})", 128, "$.objects[0].position[1]: ",
       "expected a number a double can hold, found 1e309 at byte 30"},
      {"integer too long for a double", "[" + std::string(400, '9') + "]", 128, "$[0]: ", "a double can hold"},
      {"syntax error", R"({"objects": [{"id": "a" ]})", 128, "$.objects[0].id: ", "expected valid JSON"},
      {"empty text", "", 128, "$: ", "expected valid JSON"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::ParseJsonBounded(c.text, c.maxDepth, &error).has_value()) << c.name;
    // Searching backwards from position 0 can match only at the start, so the message has to open
    // with the path.
    EXPECT_EQ(error.rfind(c.path, 0), 0u) << c.name << ": " << error;
    EXPECT_THAT(error, HasSubstr(c.says)) << c.name;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": one line";
  }
}

TEST(ParseJsonBoundedTest, FarTooDeepTextIsRefusedWithoutExhaustingTheStack) {
  for (const auto& [open, close] : {std::pair{"[", "]"}, std::pair{R"({"a":)", "}"}}) {
    std::string error;
    EXPECT_FALSE(engine::ParseJsonBounded(Nested(100'000, open, close), engine::kMaxJsonDepth, &error));
    EXPECT_THAT(error, HasSubstr("nested at most 128 levels deep"));
    // Unclosed brackets are refused the same way.
    EXPECT_FALSE(engine::ParseJsonBounded(std::string(100'000, '['), engine::kMaxJsonDepth, nullptr));
  }
}

TEST(ParseJsonBoundedTest, ParsesIntoEitherJsonKind) {
  const auto plain = engine::ParseJsonBounded(R"({"b": 1, "a": [2.5, "x"]})", 8, nullptr);
  ASSERT_TRUE(plain);
  EXPECT_EQ((*plain)["a"][0], 2.5);
  // The default JSON type sorts members by key and would put "a" first.
  const auto ordered = engine::ParseJsonBounded<nlohmann::ordered_json>(R"({"b": 1, "a": 2})", 8, nullptr);
  ASSERT_TRUE(ordered);
  EXPECT_EQ(ordered->begin().key(), "b") << "members keep the file's order";
}

}  // namespace
