// The game's authored data against the loading rules, through the real loader: counts that
// allocate are refused above their bound, assets that no level could use are refused with
// file and JSON path, and content that can never finish is warned once, naming the object.
#include <algorithm>
#include <string>

#include <gmock/gmock.h>

#include "engine/scene/SceneManager.h"
#include "game/economy/GameResourceData.h"
#include "game/economy/UpgradeSystemConfig.h"
#include "game/tornado/HurricaneStatsConfig.h"
#include "services/pool/PoolableObjectData.h"
#include "support/EngineFixture.h"

namespace {

using testing::HasSubstr;

// Gives both kinds of load one result, a string that is empty on success and holds the refusal
// otherwise, so the tables below can mix scenes and assets. Warnings do not count as a refusal;
// they are read from the fixture's log.
class AuthoredLimitsTest : public testing_support::EngineTest {
 protected:
  // Loads a scene of these objects; the refusal, or "" when it loaded.
  std::string LoadScene(const std::string& objects) {
    // The text is pasted between the brackets as it is, so it may hold several objects separated
    // by commas. Each call overwrites the same file, which is why expected messages can name
    // scenes/T.scene.json.
    Write("scenes/T.scene.json", R"({"objects": [)" + objects + "]}");
    std::string error;
    return Engine().Service<engine::SceneManager>().LoadScene("scenes/T.scene.json", &error) ? "" : error;
  }
  // One switched-off object (nothing of it runs) with one component of these fields.
  static std::string Asleep(const std::string& type, const std::string& fields) {
    // The fields are raw JSON text. The component is the first of the first object, so messages
    // about it start at $.objects[0].components[0], and warnings name the object 'It'.
    return R"({"id": "it", "name": "It", "active": false, "components": [{"type": ")" + type +
           R"(", "fields": )" + fields + "}]}";
  }
  std::string LoadAsset(const std::string& text) {
    // A new path for each call (config/A1.asset.json, then A2 and so on) keeps a load from being
    // answered with an asset that an earlier case put in the database.
    const std::string path = "config/A" + std::to_string(++assets_) + ".asset.json";
    Write(path, text);
    try {
      Engine().Service<engine::AssetDatabase>().Load(path);
      // Only a LoadException counts as a refusal. Another kind of exception leaves this helper and
      // fails the test.
      return "";
    } catch (const engine::LoadException& e) {
      return e.what();
    }
  }
  // Counts the warning lines that contain this part, over everything logged since the log was last
  // cleared.
  int Warnings(const std::string& part) const {
    const auto lines = log.Texts(engine::LogLevel::Warning);
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }

 private:
  int assets_ = 0;
};

TEST_F(AuthoredLimitsTest, CountsThatAllocateAreRefusedAboveTheirBoundWithFileAndJsonPath) {
  // The count comes in as text and goes into the JSON unchanged, so a case controls exactly which
  // number the loader reads.
  const auto pool = [](const std::string& count) {
    return R"({"type": "ToolsAndMechanics::ObjectPool::PoolableObjectData", "fields": {"initCount": )" + count + "}}";
  };
  // Each case fills either the scene or the asset and leaves the other empty; the loop loads the
  // asset if there is one. Both ends of a bound are tried where it matters: a pool of 1000 loads
  // and one of 1001 is refused, so the bound itself is allowed.
  const struct {
    const char* name;
    std::string scene;  // or
    std::string asset;
    const char* refusal;  // empty: loads
  } cases[] = {
      {"a pool at its bound", "", pool("1000"), ""},
      {"a pool over it", "", pool("1001"), "$.fields.initCount: expected a count from 0 to 1000, found a number 1001"},
      {"the pool that ate 10 GB", "", pool("2000000000"), "$.fields.initCount: expected a count from 0 to 1000"},
      {"fish kept alive at the bound", Asleep("FishZone", R"({"wantedFishes": 1000})"), "", ""},
      {"fish kept alive for ever", Asleep("FishZone", R"({"wantedFishes": 2000000000})"), "",
       "scenes/T.scene.json: $.objects[0].components[0].fields.wantedFishes: expected a count from 0 to 1000, found a "
       "number 2000000000"},
      {"polygon corners at the bound", Asleep("PolygonLineRenderer", R"({"vertexNumber": 4096})"), "", ""},
      {"polygon corners over it", Asleep("PolygonLineRenderer", R"({"vertexNumber": 100000000})"), "",
       "$.objects[0].components[0].fields.vertexNumber: expected a count from 0 to 4096"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = c.asset.empty() ? LoadScene(c.scene) : LoadAsset(c.asset);
    // An empty refusal needs its own exact comparison, since every string contains the empty
    // string and HasSubstr would accept any error.
    if (*c.refusal == '\0') EXPECT_EQ(error, "");
    else EXPECT_THAT(error, HasSubstr(c.refusal));
  }
}

TEST_F(AuthoredLimitsTest, AssetsThatNoRunCouldUseAreRefusedWithFileAndJsonPath) {
  // Both prefixes stop in the middle of the JSON, and each case supplies the rest. With "[]}}" the
  // first becomes an asset whose Prices list is empty, the last two braces closing "fields" and
  // the asset.
  const std::string upgrades = R"({"type": "Tarvell::Upgrade::UpgradeSystemConfig", "fields": {"Prices": )";
  const std::string stats = R"({"type": "HurricaneStatsConfig", "fields": )";
  // The first case shows how little is enough: a list for each of the keys 0, 1 and 2, where the
  // prices may be empty or left out. In the cases with a fourth entry the path must point at
  // Prices[3], the entry at fault, so a repeated key is reported at its second use. A missing key
  // is reported as -1.
  const struct {
    const char* name;
    std::string asset;
    const char* refusal;  // empty: loads
  } cases[] = {
      {"every upgrade priced", upgrades + R"([{"Key": 0, "Prices": [1]}, {"Key": 1}, {"Key": 2, "Prices": []}]}})", ""},
      {"no Force list (the autopilot asks its price)", upgrades + R"([{"Key": 1}, {"Key": 2}]}})",
       "$.fields.Prices: expected a price list for each of Force, Capacity and Income, found none for Force"},
      {"no lists at all", upgrades + "[]}}", "found none for Force"},
      {"two lists for one upgrade", upgrades + R"([{"Key": 0}, {"Key": 1}, {"Key": 2}, {"Key": 1, "Prices": [9]}]}})",
       "$.fields.Prices[3].Key: expected one price list per upgrade, found a second one for Capacity"},
      {"an upgrade that does not exist", upgrades + R"([{"Key": 0}, {"Key": 1}, {"Key": 2}, {"Key": 7}]}})",
       "$.fields.Prices[3].Key: expected an upgrade key (0 Force, 1 Capacity, 2 Income), found a number 7"},
      {"no key", upgrades + R"([{"Key": 0}, {"Key": 1}, {"Key": 2}, {"Prices": [1]}]}})",
       "$.fields.Prices[3].Key: expected an upgrade key (0 Force, 1 Capacity, 2 Income), found a number -1"},
      {"empty tornado statistics",
       stats + R"({"BlocksPerSecond": [1], "Capacity": [], "CatchRadius": [1], "IncomeMultiplier": [1]}})",
       "$.fields.Capacity: expected one entry per upgrade level, starting with level 0, found an empty list"},
      {"tornado statistics left out", stats + "{}}", "$.fields.BlocksPerSecond: expected one entry per upgrade level"},
      {"Gold without its id", R"({"type": "GameResourceData", "fields": {"_id": "", "_nameReadable": "Gold"}})",
       "$.fields._id: expected the key its values are stored under, such as \"Gold\", found a string \"\""},
      {"a resource with no id at all", R"({"type": "GameResourceData"})", "$.fields._id: expected the key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = LoadAsset(c.asset);
    if (*c.refusal == '\0') EXPECT_EQ(error, "");
    else EXPECT_THAT(error, HasSubstr(c.refusal));
    // Holds for the case that loads too, as its empty error contains neither word.
    EXPECT_EQ(error.find("internal error"), std::string::npos);
    EXPECT_EQ(error.find("argument"), std::string::npos) << "no exception text of the code";
  }
}

// Unlike a count above its bound, a negative value does not stop the load: the file is accepted
// and the log says what was found and where.
TEST_F(AuthoredLimitsTest, NegativeCountsRadiiSizesDelaysAndPricesAreWarnedOnceNamingTheObject) {
  // The warning is matched as a part of the line. The price case ends at 'A, before the number
  // LoadAsset puts in the file name, so cases can be added or moved without changing it.
  const struct {
    const char* name;
    std::string scene;  // or
    std::string asset;
    const char* warning;
  } cases[] = {
      {"a count", Asleep("FishZone", R"({"wantedFishes": -5})"), "",
       "scenes/T.scene.json: $.objects[0].components[0].fields.wantedFishes: expected a count of 0 or more, found a "
       "number -5 on 'It'; it counts as 0"},
      {"a delay", Asleep("FishZone", R"({"spawnTime": -1})"), "", "fields.spawnTime: expected 0 or more, found a number"},
      {"a radius", Asleep("ZoneCircle", R"({"radius": -3})"), "", "fields.radius: expected 0 or more, found a number -3"},
      {"a size", Asleep("engine::BoxCollider", R"({"size": [2, -1, 2]})"), "",
       "fields.size[1]: expected 0 or more, found a number -1 on 'It'"},
      {"a reward", Asleep("Gold", R"({"profit": -10})"), "", "fields.profit: expected 0 or more"},
      {"a price", "", R"({"type": "Tarvell::Upgrade::UpgradeSystemConfig", "fields": {"Prices": [
           {"Key": 0, "Prices": [10, -20]}, {"Key": 1}, {"Key": 2}]}})",
       "$.fields.Prices[0].Prices[1]: expected 0 or more, found a number -20 on 'A"},
      {"a pool's count", "", R"({"type": "ToolsAndMechanics::ObjectPool::PoolableObjectData", "fields": {"initCount": -1}})",
       "$.fields.initCount: expected a count of 0 or more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one engine and one log. Without this, the second case would still see the
    // first one's warning and the total of one below would fail.
    log.Clear();
    EXPECT_EQ(c.asset.empty() ? LoadScene(c.scene) : LoadAsset(c.asset), "");
    EXPECT_EQ(Warnings(c.warning), 1) << testing::PrintToString(log.Texts(engine::LogLevel::Warning));
    // The check above finds the expected line once; this one makes sure no other warning came with
    // it, such as a second report of the same value in different words.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
  }
}

TEST_F(AuthoredLimitsTest, ContentThatCanNeverFinishIsWarnedOnceAtLoadNamingTheObject) {
  // These objects are active, unlike the ones Asleep makes, so their components run. Of the three
  // objects with ids only HutB is reported, as the later holder of 'same', and Other stays
  // unmentioned. The beach with min (3, -1) and max (1, 2) is inverted because of x alone, 3 being
  // above 1, while equal x values of 1 and 1 pass.
  const struct {
    const char* name;
    std::string objects;
    const char* warning;  // empty: none
  } cases[] = {
      {"a building site with no blocks", R"({"name": "Hut", "components": [{"type": "BuildingSite"}]})",
       "BuildingSite 'Hut' has no blocks under it: it can never be completed"},
      {"a building site with its blocks",
       R"({"name": "Hut", "components": [{"type": "BuildingSite"}], "children": [{"components": [{"type": "Block"}]}]})",
       ""},
      {"a victory over nothing",
       R"({"name": "Victory", "components": [{"type": "VictoryListener", "fields": {"conditions": [
           {"type": "VictoryConditionCompleteAll", "fields": {"subobjectives": []}}]}}]})",
       "VictoryConditionCompleteAll on 'Victory' lists no objective: it never completes, so the level cannot be won"},
      {"two objects with one id",
       R"({"name": "HutA", "components": [{"type": "UniqueObjectID", "fields": {"_id": "same"}}]},
          {"name": "Other", "components": [{"type": "UniqueObjectID", "fields": {"_id": "other"}}]},
          {"name": "HutB", "components": [{"type": "UniqueObjectID", "fields": {"_id": "same"}}]})",
       "UniqueObjectID on 'HutB' has the id 'same' that 'HutA' already has"},
      {"an inverted beach", R"({"name": "Beach", "components": [{"type": "ZoneRectangle", "fields": {"min": [3, -1], "max": [1, 2]}}]})",
       "ZoneRectangle on 'Beach' is inverted: min (3, -1) is above max (1, 2)"},
      {"a beach one metre wide", R"({"name": "Beach", "components": [{"type": "ZoneRectangle", "fields": {"min": [1, -1], "max": [1, 2]}}]})",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    ASSERT_EQ(LoadScene(c.objects), "");
    // Three frames give a component the chance to repeat itself: a warning logged each frame would
    // be counted more than once below.
    Step(3);
    const auto warnings = log.Texts(engine::LogLevel::Warning);
    if (*c.warning == '\0') {
      // A sound object must leave the log without any warning, not just without the ones named in
      // this table.
      EXPECT_TRUE(warnings.empty()) << testing::PrintToString(warnings);
      continue;
    }
    EXPECT_EQ(Warnings(c.warning), 1) << testing::PrintToString(warnings);
    EXPECT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
  }
}

}  // namespace
