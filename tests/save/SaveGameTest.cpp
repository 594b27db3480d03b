// The save record's file form: exact member layout, round trips, and what a reader refuses.
#include "save/SaveGame.h"

#include <gtest/gtest.h>

#include "tests/save/SaveDirFixture.h"

namespace {

using Json = nlohmann::ordered_json;

// Serialises through the record's own to_json. The ordered JSON type keeps members in the order
// they were added, so comparing the text pins member order as well as values.
std::string Dump(const SaveGame& s) {
  Json j;
  to_json(j, s);
  return j.dump();
}

// Starts from a default record and lets from_json fill it, so members the text leaves out show
// their defaults. Exceptions from the parser and from from_json both pass through to the caller,
// which the refusal test relies on.
SaveGame Read(const std::string& text) {
  SaveGame s;
  from_json(Json::parse(text), s);
  return s;
}

TEST(SaveGameTest, FreshRecordHasTheExactFileLayout) { EXPECT_EQ(Dump(SaveGame{}), save_test::kFreshRecord); }

// Resources become parallel arrays: entry i of _values belongs to entry i of _keys, and _keyValues
// repeats the keys. Setting Gold to 120, Force to 2 and Gold to 130 gives keys Gold, Force and
// values 130, 2.
TEST(SaveGameTest, ResourcesAreWrittenPairwiseInTheOrderFirstSet) {
  SaveGame s;
  s.resources["Gold"] = 120;
  s.resources["Force"] = 2;
  s.resources["Gold"] = 130;  // keeps its place
  s.completedTutorials = {"Move", "Upgrade"};
  s.settings.isVibrationOn = false;
  s.LevelData.LevelIndex = 4;
  s.LevelData.completedObjects = {"House_1"};
  EXPECT_EQ(Dump(s),
            R"({"resources":{"reorderableList":{},"reqReferences":null,"isExpanded":false,)"
            R"("_keyValues":["Gold","Force"],"_keys":["Gold","Force"],"_values":[130,2]},)"
            R"("completedTutorials":["Move","Upgrade"],"settings":{"isSoundOn":true,"isVibrationOn":false},)"
            R"("LevelData":{"LevelIndex":4,"completedObjects":["House_1"]}})");
}

// Covers values that a careless round trip could lose: a resource present with the value 0, the
// largest 32-bit int, and keys and names outside ASCII.
TEST(SaveGameTest, ReadingWhatWasWrittenGivesTheSameRecord) {
  SaveGame s;
  s.resources["Gold"] = 0;
  s.resources["Золото"] = 2147483647;
  s.resources["金"] = 5;
  s.completedTutorials = {"🌪️ tutorial"};
  s.settings = {false, false};
  s.LevelData = {7, {"a", "b"}};
  const SaveGame back = Read(Dump(s));
  EXPECT_EQ(back, s);
  // Pins the order of the entries separately, without relying on what record equality compares.
  EXPECT_EQ(back.resources.begin()->first, "Gold");
}

// Negative numbers that fit the type are repaired instead of refused: the read succeeds, each such
// value becomes 0, and the changes are reported together. Gold -1, Force -1 and LevelIndex -1 give
// three zeros and one warning with the parts joined by commas.
TEST(SaveGameTest, ValuesBelowZeroAreRaisedToZeroWithOneWarning) {
  struct Case {
    const char* name;
    const char* text;
    std::int32_t gold, force, level;
    const char* said;  // nullptr: nothing to raise, nothing said
  };
  const Case cases[] = {
      {"gold at the lowest int",
       R"({"resources":{"_keys":["Gold","Force"],"_values":[-2147483648,1]},"LevelData":{"LevelIndex":2}})", 0, 1, 2,
       "\"Gold\" -2147483648 -> 0"},
      {"a negative upgrade level", R"({"resources":{"_keys":["Gold","Force"],"_values":[10,-3]}})", 10, 0, 0,
       "\"Force\" -3 -> 0"},
      {"level index -1", R"({"LevelData":{"LevelIndex":-1}})", 0, 0, 0, "LevelIndex -1 -> 0"},
      {"level index at the lowest int", R"({"LevelData":{"LevelIndex":-2147483648}})", 0, 0, 0,
       "LevelIndex -2147483648 -> 0"},
      {"all at once", R"({"resources":{"_keys":["Gold","Force"],"_values":[-1,-1]},"LevelData":{"LevelIndex":-1}})",
       0, 0, 0, "\"Gold\" -1 -> 0, \"Force\" -1 -> 0, LevelIndex -1 -> 0"},
      {"nothing below zero", R"({"resources":{"_keys":["Gold"],"_values":[0]},"LevelData":{"LevelIndex":0}})", 0, 0,
       0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case keeps the warning count to what this one read logged.
    engine::LogCapture log;
    const SaveGame s = Read(c.text);
    // Several cases leave out Gold or Force, so the lookup needs a fallback; at() would throw for
    // a missing key.
    EXPECT_EQ(s.resources.GetOr("Gold", 0), c.gold);
    EXPECT_EQ(s.resources.GetOr("Force", 0), c.force);
    EXPECT_EQ(s.LevelData.LevelIndex, c.level);
    const auto warnings = log.Texts(engine::LogLevel::Warning);
    if (!c.said) {
      EXPECT_TRUE(warnings.empty());
      continue;
    }
    // Asserted before indexing, since warnings[0] does not exist when nothing was logged.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.said), std::string::npos) << warnings[0];
  }
}

// The _keyValues list names only X, yet the map holds Gold 3 and Force 1. A reader must take
// entries from _keys and _values alone.
TEST(SaveGameTest, MapIsRebuiltFromKeysAndValuesNotTheDisplayCopy) {
  const SaveGame s = Read(R"({"resources":{"_keyValues":["X"],"_keys":["Gold","Force"],"_values":[3,1]}})");
  ASSERT_EQ(s.resources.size(), 2u);
  EXPECT_EQ(s.resources.at("Gold"), 3);
  EXPECT_EQ(s.resources.at("Force"), 1);
  EXPECT_FALSE(s.resources.contains("X"));
}

// A partial document is accepted: only LevelIndex is given, so both settings stay on and the lists
// stay empty.
TEST(SaveGameTest, MissingMembersKeepTheirDefaults) {
  const SaveGame s = Read(R"({"LevelData":{"LevelIndex":2}})");
  EXPECT_TRUE(s.resources.empty());
  EXPECT_TRUE(s.settings.isSoundOn);
  EXPECT_TRUE(s.settings.isVibrationOn);
  EXPECT_EQ(s.LevelData.LevelIndex, 2);
  EXPECT_TRUE(s.LevelData.completedObjects.empty());
}

// The cases cover wrong JSON types, _keys and _values of different lengths, a missing _values, a
// duplicate key, a fraction, and 2147483648, which is one above the largest 32-bit int. None of
// these is converted or repaired, unlike negative values.
TEST(SaveGameTest, DocumentsThatDoNotHoldARecordAreRefused) {
  const char* cases[] = {
      R"([])",
      R"(null)",
      R"({"resources":[]})",
      R"({"resources":{"_keys":["Gold"],"_values":[]}})",
      R"({"resources":{"_keys":["Gold","Gold"],"_values":[1,2]}})",
      R"({"resources":{"_keys":["Gold"]}})",
      R"({"resources":{"_keys":["Gold"],"_values":[2147483648]}})",
      R"({"resources":{"_keys":["Gold"],"_values":[1.5]}})",
      R"({"resources":{"_keys":[3],"_values":[1]}})",
      R"({"completedTutorials":"Move"})",
      R"({"settings":{"isSoundOn":1}})",
      R"({"LevelData":{"LevelIndex":"2"}})",
      R"({"LevelData":{"completedObjects":[1]}})",
  };
  // Either exception type counts as a refusal, so the test does not fix which check rejects which
  // text. An exception of another type escapes the loop and fails the test.
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    bool refused = false;
    try {
      Read(text);
    } catch (const nlohmann::json::exception&) {
      refused = true;
    } catch (const std::invalid_argument&) {
      refused = true;
    }
    EXPECT_TRUE(refused);
  }
}

class SetResourceValueTest : public save_test::SaveDirTest {};

// Three sets on two names leave two entries, with Gold at its last value, 25.
TEST_F(SetResourceValueTest, ReplacesAnExistingValueAndWritesTheWholeRecord) {
  GameSaver::Save().SetResourceValue("Gold", 10);
  GameSaver::Save().SetResourceValue("Force", 1);
  GameSaver::Save().SetResourceValue("Gold", 25);
  EXPECT_EQ(GameSaver::Save().resources.size(), 2u);
  EXPECT_EQ(GameSaver::Save().resources.at("Gold"), 25);

  // Nothing asks for a save between the last set and this read, so the setter itself must have
  // written the file. Parsing it directly works because the fixture selects a development build,
  // which keeps files plain.
  const SaveGame onDisk = Read(ReadFile(SavePath()));
  EXPECT_EQ(onDisk, GameSaver::Save());
}

}  // namespace
