/*
 * Checks the limits that a component type sets on its number fields, by loading scenes and prefabs
 * written by the tests. A count above its upper bound refuses the load with an error naming file
 * and JSON path, while a negative value is read as zero with one warning. The fixture loads a
 * component from a snippet of fields and counts matching warnings; the last test writes its own
 * prefab and scene to see which file a warning names.
 */
#include "engine/scene/FieldLimit.h"

#include <algorithm>

#include <gmock/gmock.h>

#include "SceneTypes.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using scenetest::Limited;
using testing::HasSubstr;

class FieldLimitTest : public testing_support::EngineTest {
 protected:
  // Loads one object named Ring with a Limited component of these fields; the error when refused.
  std::string Load(const std::string& fields) {
    // The fields go in as raw JSON text, so they bring their own braces. The same path is
    // rewritten on every call, and an empty return means the scene loaded.
    Write("scenes/L.scene.json", R"({"objects": [{"id": "ring", "name": "Ring", "components": [)"
                                 R"({"type": "scenetest::Limited", "fields": )" + fields + "}]}]}");
    std::string error;
    if (!Engine().Service<engine::SceneManager>().LoadScene("scenes/L.scene.json", &error)) return error;
    return {};
  }
  int Warnings(const std::string& part) const {
    const auto lines = log.Texts(engine::LogLevel::Warning);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
};

TEST_F(FieldLimitTest, ACountAboveItsBoundIsRefusedWithFileAndJsonPath) {
  // Both ends of 0 to 100 are allowed and 101 is the first refused. 1e9 passes as a whole number
  // and fails on the bound, while 1e12 does not fit an int and is refused before the bound
  // matters.
  const struct {
    const char* fields;
    const char* refusal;  // empty: loads
  } cases[] = {
      {R"({"count": 100})", ""},
      {R"({"count": 0})", ""},
      {R"({"count": 101})",
       "scenes/L.scene.json: $.objects[0].components[0].fields.count: expected a count from 0 to 100, found a number 101"},
      {R"({"count": 2000000000})", "fields.count: expected a count from 0 to 100, found a number 2000000000"},
      {R"({"count": 1e9})", "fields.count: expected a count from 0 to 100"},
      {R"({"count": 1e12})", "fields.count: expected an integer from"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    const std::string error = Load(c.fields);
    if (*c.refusal == '\0') {
      EXPECT_EQ(error, "");
      EXPECT_NE(engine::FindFirstObjectByType<Limited>(), nullptr);
    } else {
      EXPECT_THAT(error, HasSubstr(c.refusal));
    }
  }
}

TEST_F(FieldLimitTest, ANegativeSizeIsWarnedOnceNamingTheObjectAndReadAsZero) {
  const struct {
    const char* fields;
    const char* warning;  // the path and value the one warning names
    // Lambdas without captures convert to this plain function pointer. Returning float lets int
    // and float fields share the one comparison with zero.
    float (*read)(const Limited&);
  } cases[] = {
      {R"({"count": -3})", "fields.count: expected a count of 0 or more, found a number -3 on 'Ring'; it counts as 0",
       [](const Limited& l) { return static_cast<float>(l.count); }},
      {R"({"radius": -0.5})", "fields.radius: expected 0 or more, found a number -0.5 on 'Ring'; it counts as 0",
       [](const Limited& l) { return l.radius; }},
      {R"({"size": [1, -2, 3]})", "fields.size[1]: expected 0 or more, found a number -2 on 'Ring'",
       [](const Limited& l) { return l.size.y; }},
      {R"({"prices": [5, 7, -10]})", "fields.prices[2]: expected 0 or more, found a number -10 on 'Ring'",
       [](const Limited& l) { return static_cast<float>(l.prices[2]); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    // Without this, warnings of the case before would be counted again.
    log.Clear();
    ASSERT_EQ(Load(c.fields), "");
    const Limited* loaded = engine::FindFirstObjectByType<Limited>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(c.read(*loaded), 0.0f);
    EXPECT_EQ(Warnings(c.warning), 1) << testing::PrintToString(log.Texts(engine::LogLevel::Warning));
    // The total also rules out a second warning in other words.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
  }
}

TEST_F(FieldLimitTest, ValuesWithinTheLimitsAndUnlimitedFieldsLoadAsWrittenWithoutAWord) {
  // Zero is not negative, so it draws no warning at the lower edge.
  ASSERT_EQ(Load(R"({"count": 7, "radius": 0, "size": [0, 2, 3], "prices": [0, 9], "stats": {"capacity": -4}})"), "");
  const Limited& l = *engine::FindFirstObjectByType<Limited>();
  EXPECT_EQ(l.count, 7);
  EXPECT_EQ(l.size, glm::vec3(0, 2, 3));
  EXPECT_EQ(l.prices, (std::vector<int>{0, 9}));
  EXPECT_EQ(l.stats.capacity, -4) << "a field without a limit keeps what it was given";
  EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
}

TEST_F(FieldLimitTest, APrefabsNegativeValueIsWarnedOnceHoweverManyInstancesTheSceneHas) {
  Write("prefabs/R.prefab.json", R"({"name": "Ring", "components": [{"type": "scenetest::Limited", "fields": {"radius": -1}}]})");
  Write("scenes/P.scene.json", R"({"objects": [{"prefab": "prefabs/R.prefab.json"}, {"prefab": "prefabs/R.prefab.json"},
                                               {"prefab": "prefabs/R.prefab.json", "overrides": {"Limited": {"count": -2}}}]})");
  // Radius -1 belongs to the prefab, so three instances still give one warning under the prefab's
  // path. Count -2 stands in the scene's override and is reported under the scene's path, which
  // makes two in all.
  ASSERT_TRUE(Engine().Service<engine::SceneManager>().LoadScene("scenes/P.scene.json"));
  EXPECT_EQ(Warnings("prefabs/R.prefab.json: $.components[0].fields.radius: expected 0 or more"), 1);
  EXPECT_EQ(Warnings("scenes/P.scene.json: $.objects[2].overrides.Limited.count: expected a count of 0 or more, found "
                     "a number -2 on 'Ring'"),
            1);
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 2u);
}

}  // namespace
