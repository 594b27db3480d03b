// The physics settings file: the project's own assets/config/Physics.json, how a file's
// layer names and collision lists become the matrix, and refusal of broken files with an
// error that names file and JSON path while the settings in use stay.
#include <array>

#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/AssetDatabase.h"

namespace {

using engine::Layers;
using engine::PhysicsSettings;
using testing::HasSubstr;

// Layer names are global: each test puts back the ones it found.
class PhysicsSettingsTest : public physics_test::PhysicsTest {
 protected:
  // GoogleTest builds a new fixture for each test, so this runs before the test body has a chance
  // to rename anything.
  PhysicsSettingsTest() {
    for (int i = 0; i < Layers::kCount; ++i) names_[static_cast<std::size_t>(i)] = Layers::NameOf(i);
  }
  // Restoring in the destructor also covers a test that an ASSERT ended early.
  ~PhysicsSettingsTest() override {
    for (int i = 0; i < Layers::kCount; ++i) Layers::SetName(i, names_[static_cast<std::size_t>(i)]);
  }

 private:
  // Own copies of the names, indexed by layer, so later calls to SetName cannot change them.
  std::array<std::string, Layers::kCount> names_;
};

// Two layer names and whether they should collide. Using names rather than indices checks the
// file's layer names along with its matrix.
struct ProjectPair {
  const char* a;
  const char* b;
  bool collide;
};

TEST_F(PhysicsSettingsTest, TheProjectFileNamesTheGameLayersAndItsMatrix) {
  Engine().Service<engine::AssetDatabase>().SetRoot(engine::AssetDatabase::DefaultRoot());
  // Loading explicitly gives a result to assert on; the check after it also covers errors logged
  // while the root was changed.
  ASSERT_TRUE(World().LoadSettings(PhysicsSettings::kPath));
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
  // The technical configuration's fish-blocking (9) and caught-items (10) layers.
  EXPECT_EQ(Layers::NameOf(9), "FishBlocking");
  EXPECT_EQ(Layers::NameOf(10), "CaughtItems");
  EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
  const ProjectPair pairs[] = {
      {"Tornado", "Pickable", true},      {"Tornado", "Zone", true},        {"Unit", "Zone", true},
      {"Unit", "Pickable", true},         {"Default", "Default", true},     {"Pickable", "Pickable", false},
      {"CaughtItems", "Tornado", false},  {"FishBlocking", "Zone", false},  {"Zone", "Zone", false},
      {"Tornado", "Tornado", false},      {"UI", "Default", false},
  };
  for (const ProjectPair& p : pairs) {
    const int a = Layers::NameToLayer(p.a);
    const int b = Layers::NameToLayer(p.b);
    // NameToLayer gives -1 for an unknown name, so stop here rather than hand -1 to LayersCollide.
    ASSERT_GE(a, 0) << p.a;
    ASSERT_GE(b, 0) << p.b;
    // Both orders are asked because the matrix must be symmetric, while a pair may be listed under
    // just one of its layers.
    EXPECT_EQ(engine::Physics::LayersCollide(a, b), p.collide) << p.a << " / " << p.b;
    EXPECT_EQ(engine::Physics::LayersCollide(b, a), p.collide) << p.b << " / " << p.a;
  }
}

TEST_F(PhysicsSettingsTest, TheWorldReadsTheFileOfTheAssetRootItIsGiven) {
  // Layers may be given by name or by index, both as keys and in the lists: "Tornado" is 8, 3 is a
  // bare index, and "11" is Pickable. "Default" can be used although this file does not name it.
  Write("config/Physics.json", R"({
    "layers": {"8": "Tornado", "11": "Pickable"},
    "collisions": {"Tornado": ["Pickable", 3], "11": ["Default"]}
  })");
  // A run names its assets once the engine exists; the world follows.
  Engine().Service<engine::AssetDatabase>().SetRoot(Root());
  EXPECT_TRUE(World().LayersCollide(8, 11));
  // The file lists 3 under Tornado; asking with 3 first must give the same answer.
  EXPECT_TRUE(World().LayersCollide(3, 8));
  EXPECT_TRUE(World().LayersCollide(0, 11));
  // Once a collision list is present, a pair that it leaves out does not collide, not even a layer
  // with itself.
  EXPECT_FALSE(World().LayersCollide(0, 0));
  EXPECT_FALSE(World().LayersCollide(11, 11));
  EXPECT_EQ(Layers::NameToLayer("Pickable"), 11);
}

TEST_F(PhysicsSettingsTest, WithoutAFileOrACollisionListEveryLayerCollides) {
  // No settings have been loaded here, so this is the starting matrix, including a layer paired
  // with itself.
  EXPECT_TRUE(World().LayersCollide(0, 31));
  EXPECT_TRUE(World().LayersCollide(17, 17));
  // Only names are given. Without a "collisions" key the matrix stays fully on instead of becoming
  // empty.
  Write("config/Names.json", R"({"layers": {"20": "Birds"}})");
  ASSERT_TRUE(World().LoadSettings("config/Names.json"));
  EXPECT_TRUE(World().LayersCollide(20, 3));
  EXPECT_EQ(Layers::NameOf(20), "Birds");
}

struct BrokenFile {
  const char* name;
  const char* text;
  const char* error;  // part of the logged error after the file name
};

class BrokenSettings : public PhysicsSettingsTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenSettings, AreRefusedWholeAndTheSettingsStay) {
  // One pair is switched off so that the matrix differs from the all-colliding default; otherwise
  // a refused load that reset it would go unnoticed.
  World().SetLayerCollision(3, 4, false);
  // Plain auto makes a copy, so this is a snapshot and not a view of the live matrix.
  const auto before = World().Collisions();
  Write("config/Physics.json", GetParam().text);
  log.Clear();
  EXPECT_FALSE(World().LoadSettings(PhysicsSettings::kPath));
  const auto errors = log.Texts(engine::LogLevel::Error);
  // Exactly one error is expected per file, and errors[0] is read next, so a wrong count must end
  // the test.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr(std::string("config/Physics.json: ") + GetParam().error));
  EXPECT_TRUE(World().Collisions() == before);
  // Every case but NotAnObject tries to use the name "Renamed". Finding no such layer shows that
  // valid entries next to the broken one were not applied either.
  EXPECT_EQ(Layers::NameToLayer("Renamed"), -1);
}

// Each case pairs a file with the start of its error: the JSON path of the offending value, then
// what was expected. List positions count from 0, so the first entry under Renamed is
// $.collisions.Renamed[0].
INSTANTIATE_TEST_SUITE_P(
    Physics, BrokenSettings,
    ::testing::Values(
        BrokenFile{"Syntax", R"({"layers": {"8": "Renamed",})", "$.layers: expected valid JSON"},
        BrokenFile{"NotAnObject", "[1, 2]", "$: expected an object"},
        BrokenFile{"UnknownKey", R"({"layers": {"8": "Renamed"}, "matrix": {}})", "$.matrix: only the keys"},
        BrokenFile{"LayerKeyOutOfRange", R"({"layers": {"8": "Renamed", "32": "Moon"}})",
                   "$.layers.32: expected a layer index 0-31"},
        BrokenFile{"LayerKeyNotANumber", R"({"layers": {"eight": "Renamed"}})", "$.layers.eight: expected"},
        BrokenFile{"NameNotAString", R"({"layers": {"8": "Renamed", "9": 9}})",
                   "$.layers.9: expected a non-empty layer name, found a number 9"},
        BrokenFile{"DuplicateName", R"({"layers": {"8": "Renamed", "9": "Renamed"}})",
                   "$.layers.9: expected a name used by one layer only"},
        BrokenFile{"UnknownLayerInAList", R"({"layers": {"8": "Renamed"}, "collisions": {"Renamed": ["Renamd"]}})",
                   "$.collisions.Renamed[0]: expected a layer named in \"layers\""},
        BrokenFile{"IndexOutOfRangeInAList", R"({"layers": {"8": "Renamed"}, "collisions": {"Renamed": [40]}})",
                   "$.collisions.Renamed[0]: expected a layer index 0-31, found a number 40"},
        BrokenFile{"UnknownLayerAsAKey", R"({"layers": {"8": "Renamed"}, "collisions": {"Nobody": []}})",
                   "$.collisions.Nobody: expected a layer named"},
        BrokenFile{"ListNotAnArray", R"({"layers": {"8": "Renamed"}, "collisions": {"Renamed": "Default"}})",
                   "$.collisions.Renamed: expected an array"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsSettingsTest, ABrokenFileAtTheAssetRootLeavesEveryLayerColliding) {
  // The game's own set-up first, so what stays is the default, not the last root's.
  Engine().Service<engine::AssetDatabase>().SetRoot(engine::AssetDatabase::DefaultRoot());
  // In the project's matrix Zone does not collide with itself, which shows that its settings are
  // in use before the root changes.
  ASSERT_FALSE(World().LayersCollide(Layers::NameToLayer("Zone"), Layers::NameToLayer("Zone")));
  Write("config/Physics.json", R"({"collisions": {"Default": ["Nowhere"]}})");
  // Unlike a refused LoadSettings, which keeps the matrix in use, a new root with a broken file
  // goes back to every layer colliding.
  Engine().Service<engine::AssetDatabase>().SetRoot(Root());
  EXPECT_TRUE(World().LayersCollide(0, 0));
  EXPECT_TRUE(World().LayersCollide(5, 9));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "config/Physics.json: $.collisions.Default[0]"));
}

}  // namespace
