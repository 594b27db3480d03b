/*
 * Follows a resource write through three places: what the manager returns, what its listeners hear
 * and what lands in the save file. Persistent values reach the save with each write, while
 * fleeting ones stay in memory until a level load drops them. Resources() builds the manager on
 * its first call, so a test that needs an earlier run's save has to write it before that call.
 * savesWritten counts finished saves, which is how a read or a refused call is shown to have
 * written nothing.
 */
#include "game/economy/PlayerResourcesManager.h"

#include <gmock/gmock.h>

#include "engine/platform/RunReport.h"
#include "util/Exceptions.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {

using economy_test::EconomyTest;
using testing::ElementsAre;
using Listener = PlayerResourcesManager::Listener;

class PlayerResourcesManagerTest : public EconomyTest {
 protected:
  // Finds the key in the file's parallel _keys and _values arrays, where a key and its value share
  // one index. -1 stands for no entry, so it is of no use to a test that stores -1 itself.
  int GoldOnDisk() const {
    const auto file = SaveFile();
    const auto& keys = file["resources"]["_keys"];
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == "Gold") return file["resources"]["_values"][i].get<int>();
    return -1;
  }
};

TEST_F(PlayerResourcesManagerTest, ValuesOfThePreviousRunAreReadableBeforeAnyWrite) {
  SavePreviousRun(0, {{"Gold", 120}, {"Force", 2}});
  // Restarted so that a save made while preparing the earlier run cannot count against the reads
  // below.
  savesWritten = 0;
  EXPECT_EQ(Resources().GetValuePers("Gold"), 120);
  EXPECT_EQ(Resources()["Force"], 2);
  EXPECT_EQ(Resources()[gold], 120);
  EXPECT_EQ(Resources().DefaultValue(), 120);
  EXPECT_EQ(savesWritten, 0);
}

TEST_F(PlayerResourcesManagerTest, AWriteReachesTheFileAfterTheListenersRan) {
  std::vector<int> onDiskWhenHeard;
  Resources().AddCallbackPers("Gold", Listener::Lambda([&](int) { onDiskWhenHeard.push_back(GoldOnDisk()); }));
  Resources().SetValuePers("Gold", 40);
  Resources().AddValuePers("Gold", 15);
  // The first call finds no Gold on disk (-1) and the second finds 40, the result of the write
  // before it. A listener that reads the file therefore sees the old state and must use its
  // argument for the new one.
  EXPECT_THAT(onDiskWhenHeard, ElementsAre(-1, 40));
  EXPECT_EQ(GoldOnDisk(), 55);
  EXPECT_EQ(GameSaver::Save().resources.at("Gold"), 55);

  // A new run reads it back.
  GameSaver::Unload();
  EXPECT_EQ(GameSaver::Save().resources.at("Gold"), 55);
}

// A write is not compared with the stored value first, so a caller that writes an unchanged value
// every frame would also save every frame.
TEST_F(PlayerResourcesManagerTest, WritingTheSameValueTwiceCallsListenersAndWritesTheSaveTwice) {
  int heard = 0;
  Resources().AddCallbackPers("Gold", Listener::Lambda([&](int) { ++heard; }));
  Resources().SetValuePers("Gold", 7);
  Resources().SetValuePers("Gold", 7);
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(savesWritten, 2);
  EXPECT_EQ(GameSaver::Save().resources.size(), 1u);
}

TEST_F(PlayerResourcesManagerTest, AfterTheLastListenerLeavesWritesCallNothingUntilOneIsAddedAgain) {
  int heard = 0;
  const Listener l = Listener::Lambda([&](int) { ++heard; });
  Resources().AddCallbackPers("Gold", l);
  Resources().RemoveCallbackPers("Gold", l);
  Resources().RemoveCallbackPers("Wood", l);  // no entry: nothing happens
  Resources().SetValuePers("Gold", 1);
  EXPECT_EQ(heard, 0);
  Resources().AddCallbackPers("Gold", l);
  Resources().SetValuePers("Gold", 2);
  EXPECT_EQ(heard, 1);
}

// Nothing stops at zero: 10 - 25 is kept as -15 in memory and on disk. Code that spends a resource
// has to check the balance before it subtracts.
TEST_F(PlayerResourcesManagerTest, ANegativeDeltaBeyondTheValueLeavesANegativeValueEverywhere) {
  Resources().SetDefaultValue(10);
  Resources().AddValuePers("Gold", -25);
  EXPECT_EQ(Resources().DefaultValue(), -15);
  EXPECT_EQ(GoldOnDisk(), -15);
}

TEST_F(PlayerResourcesManagerTest, SumsPastTheIntRangeStopAtItsEndsInBothStores) {
  // 2147483600 + 100 would pass the int maximum by 53, so it stops there instead of wrapping, and
  // the second case does the same at the minimum. The third starts on the limit and must still be
  // able to move off it. The minimum is spelled as a subtraction because 2147483648 does not fit
  // in an int.
  const struct {
    int start;
    int delta;
    int expected;
  } cases[] = {{2147483600, 100, 2147483647}, {-2147483600, -100, -2147483647 - 1}, {2147483647, -1, 2147483646}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    Resources().SetValuePers("Gold", c.start);
    Resources().AddValuePers("Gold", c.delta);
    EXPECT_EQ(Resources().DefaultValue(), c.expected);
    EXPECT_EQ(GoldOnDisk(), c.expected);
    Resources().SetValueFleeting("Wood", c.start);
    Resources().AddValueFleeting("Wood", c.delta);
    EXPECT_EQ(Resources().GetValueFleeting("Wood"), c.expected);
  }
}

TEST_F(PlayerResourcesManagerTest, AnEmptyKeyIsRefusedNamingResNameAndChangesNothing) {
  const Listener l = Listener::Lambda([](int) {});
  const struct {
    const char* name;
    std::function<void(PlayerResourcesManager&)> call;
  } cases[] = {{"SetValuePers", [](PlayerResourcesManager& m) { m.SetValuePers("", 1); }},
               {"AddValuePers", [](PlayerResourcesManager& m) { m.AddValuePers("", 1); }},
               {"AddValueBoth", [](PlayerResourcesManager& m) { m.AddValueBoth("", 1); }},
               {"AddCallbackPers", [l](PlayerResourcesManager& m) { m.AddCallbackPers("", l); }}};
  for (const auto& c : cases) {
    try {
      c.call(Resources());
      // ADD_FAILURE records the problem and lets the loop go on, so one method that accepts the
      // key does not hide the result of the others, as FAIL would by leaving the test.
      ADD_FAILURE() << c.name << " accepted an empty key";
    } catch (const ArgumentException& e) {
      EXPECT_EQ(e.ParamName(), "resName") << c.name;
    }
  }
  // The maps are inspected directly, since an entry left under the refused key would not show in a
  // read of a named one. The fleeting map is included because AddValueBoth writes to both stores
  // and must refuse before it touches either.
  EXPECT_TRUE(Resources().persistentRes.values.empty());
  EXPECT_TRUE(Resources().persistentRes.OnValueChanged.empty());
  EXPECT_TRUE(Resources().fleetingRes.values.empty());
  EXPECT_EQ(savesWritten, 0);
}

TEST_F(PlayerResourcesManagerTest, ReadingANeverWrittenKeyGivesZeroAndCreatesNothing) {
  EXPECT_EQ(Resources().GetValuePers("Wood"), 0);
  EXPECT_EQ(Resources().GetValueFleeting("Wood"), 0);
  // A lookup that inserts, as operator[] on a standard map does, would also return zero but leave
  // the key behind. These checks tell the two apart.
  EXPECT_FALSE(Resources().persistentRes.HasValue("Wood"));
  EXPECT_FALSE(Resources().fleetingRes.HasValue("Wood"));
  EXPECT_FALSE(GameSaver::Save().resources.contains("Wood"));
}

TEST_F(PlayerResourcesManagerTest, ALevelLoadDropsFleetingValuesAndListenersButKeepsPersistentOnes) {
  WriteLevels(1);
  Levels().levelDatas = {&Engine().Service<engine::AssetDatabase>().Load<LevelData>("config/L1.level.json")};
  int fleetingHeard = 0;
  int persistentHeard = 0;
  Resources().AddCallbackFleeting("Stars", Listener::Lambda([&](int) { ++fleetingHeard; }));
  Resources().AddCallbackPers("Gold", Listener::Lambda([&](int) { ++persistentHeard; }));
  Resources().AddValueFleeting("Stars", 3);
  Resources().SetValuePers("Gold", 9);
  EXPECT_EQ(fleetingHeard, 1);

  // The fleeting store is emptied inside this call, so the value already reads 0 before a frame
  // has run.
  Levels().LoadLevel(0);
  EXPECT_EQ(Resources().GetValueFleeting("Stars"), 0) << "dropped before the load starts";
  Step(3);
  // Writing both keys again shows which listeners survived: the fleeting count stays at 1, while
  // the persistent one rises to 2 as Gold goes from 9 to 10.
  Resources().SetValueFleeting("Stars", 1);
  Resources().AddValuePers("Gold", 1);
  EXPECT_EQ(fleetingHeard, 1);
  EXPECT_EQ(persistentHeard, 2);
  EXPECT_EQ(Resources().DefaultValue(), 10);
}

TEST_F(PlayerResourcesManagerTest, AddValueBothAddsTheSameDeltaToBothStores) {
  // The stores start from different values so that a total copied from one to the other would
  // show: 2 + 3 = 5 and 5 + 3 = 8.
  Resources().SetValueFleeting("Gold", 2);
  Resources().SetValuePers("Gold", 5);
  Resources().AddValueBoth("Gold", 3);
  EXPECT_EQ(Resources().GetValueFleeting("Gold"), 5);
  EXPECT_EQ(Resources().GetValuePers("Gold"), 8);
  EXPECT_EQ(GoldOnDisk(), 8);
}

TEST_F(PlayerResourcesManagerTest, SubscribersReadCombineAndWriteBackTheDefaultCallback) {
  std::vector<std::string> heard;
  const Listener button = Listener::Lambda([&](int v) { heard.push_back("button " + std::to_string(v)); });
  const Listener tutorial = Listener::Lambda([&](int v) { heard.push_back("tutorial " + std::to_string(v)); });
  // Adding or removing a listener takes effect through the write back. The callback starts with
  // one do-nothing listener, so two additions and one removal leave a count of 2.
  Resources().SetDefaultCallback(Resources().DefaultCallback() + button);
  Resources().SetDefaultCallback(Resources().DefaultCallback() + tutorial);
  Resources().SetDefaultValue(4);
  Resources().SetDefaultCallback(Resources().DefaultCallback() - button);
  Resources().SetDefaultValue(6);
  EXPECT_THAT(heard, ElementsAre("button 4", "tutorial 4", "tutorial 6"));
  EXPECT_EQ(Resources().DefaultCallback().Count(), 2u) << "the shared do-nothing listener and the tutorial";
}

TEST_F(PlayerResourcesManagerTest, WithoutADefaultResourceOnlyTheKeyIsTolerated) {
  // Cleared after the manager woke, so this covers a reference lost later and not a manager that
  // wakes without one.
  Resources().defaultResource = nullptr;
  EXPECT_EQ(Resources().defaultResourceKey(), "");
  EXPECT_THROW(Resources().DefaultValue(), ArgumentNullException);
  EXPECT_THROW(Resources().SetDefaultValue(1), ArgumentNullException);
}

TEST_F(PlayerResourcesManagerTest, AuthoredInitialEntriesAreReadableButReachTheSaveOnlyWhenWritten) {
  Write("config/Gold.resource.json", R"({"type": "GameResourceData", "fields": {"_id": "Gold", "_nameReadable": "Gold"}})");
  // The scene has no LevelManager, which is what the warning expected at the end is about. The two
  // stores also differ in isReturnsDefaultForUndef, so an unknown fleeting key throws here instead
  // of reading zero.
  Write("scenes/S.scene.json", R"({"objects": [{"id": "m", "components": [{"type": "PlayerResourcesManager", "fields": {
      "defaultResource": {"asset": "config/Gold.resource.json"},
      "persistentRes": {"isReturnsDefaultForUndef": true, "values": {"Gold": 30, "Wood": 2}},
      "fleetingRes": {"isReturnsDefaultForUndef": false, "values": {}}}}]}]})");
  ASSERT_TRUE(Scenes().LoadScene("scenes/S.scene.json"));
  auto* m = engine::FindFirstObjectByType<PlayerResourcesManager>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->DefaultValue(), 30);
  EXPECT_FALSE(GameSaver::Save().resources.contains("Gold"));
  EXPECT_THROW(m->GetValueFleeting("Gold"), ArgumentOutOfRangeException);
  // The addition starts from the authored 2, and the save receives the total of 3, not the delta.
  m->AddValuePers("Wood", 1);
  EXPECT_EQ(GameSaver::Save().resources.at("Wood"), 3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "add LevelManager to the scene's installer"));
}

TEST_F(PlayerResourcesManagerTest, AddsThePersistentValuesToTheRunReport) {
  Resources();
  nlohmann::json report;
  engine::RunReport::Fill(report);
  EXPECT_EQ(report["resources"], (nlohmann::json{{"Gold", 0}})) << "the default resource shows before its first write";
  Resources().SetValuePers("Force", 2);
  Resources().SetDefaultValue(33);
  // Filling the same report again has to replace the earlier Gold of 0 with 33.
  engine::RunReport::Fill(report);
  EXPECT_EQ(report["resources"], (nlohmann::json{{"Gold", 33}, {"Force", 2}}));
}

}  // namespace
