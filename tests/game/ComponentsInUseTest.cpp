// Every component type the game registers is placed by a shipped scene or by a prefab or
// asset those scenes reach: a component no level uses is not yet in the game. The few that
// need not be are listed by name below, each with why.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/TypeRegistry.h"
#include "game/effects/GameEffects.h"

namespace {

namespace fs = std::filesystem;

// Registered component types no shipped scene has to place.
const std::set<std::string> kExceptions = {
    // Bases: what is placed is a type derived from them.
    "ToolsAndMechanics::Tutorial::TutorialScript",
    "ToolsAndMechanics::Tutorial::StepTutorial",
    "ToolsAndMechanics::UserInterfaceManager::AbstractButton",
    "ToolsAndMechanics::UI::ScreenToWorldLinkable",
    "TweenComponents::TweenBase",
    "TweenComponents::Executable",
    "PickableZoneBase",
    "HurricaneDetector",
    "engine::Renderer",
    "engine::Collider",
    "engine::ui::Graphic",
    // The block builder's own: its editing scene, not a level, places them.
    "BlockBuilder",
    "BuildGrid",
    "EditorInput",
    "HierarchyCopyPaster",
    // For scenes outside the game's own: a renderer with authored bounds and nothing to draw
    // (tests), the tornado's start-up where no level start-up runs (test and benchmark
    // scenes), and the level a scene outside the level list stands for (test and tool scenes).
    "engine::TestBoundsRenderer",
    "HurricaneInitializer",
    "LevelDataFallback",
    // Added by a pool to each object it makes, never authored.
    "ToolsAndMechanics::ObjectPool::PoolInformation",
};

fs::path AssetsRoot() { return engine::AssetDatabase::DefaultRoot(); }

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Full names of the types registered by the game's own sources (tests register their own).
std::set<std::string> RegisteredByTheGame() {
  const fs::path tree = AssetsRoot().parent_path();
  const std::regex registration(R"(GALE_REGISTER_TYPE\(\s*([A-Za-z_][\w:]*)\s*\))");
  std::set<std::string> names;
  for (const char* dir : {"engine", "game", "ui", "tween", "save", "services", "util", "tools"}) {
    for (const auto& entry : fs::recursive_directory_iterator(tree / dir)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string text = ReadAll(entry.path());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), registration); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    }
  }
  return names;
}

// Every "type" named in the build list's scenes, in the prefabs the game loads by itself,
// and in each JSON file they reach, however deep (prefabs, pools' templates, window and level
// assets).
std::set<std::string> NamedInShippedScenes() {
  const fs::path root = AssetsRoot();
  std::set<std::string> visited;
  std::set<std::string> types;
  std::function<void(const std::string&)> visit = [&](const std::string& path) {
    if (!visited.insert(path).second) return;
    const nlohmann::json doc = nlohmann::json::parse(ReadAll(root / path));
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
      if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
          if (key == "type" && value.is_string()) types.insert(value.get<std::string>());
          walk(value);
        }
      } else if (node.is_array()) {
        for (const auto& value : node) walk(value);
      } else if (node.is_string()) {
        const std::string& s = node.get_ref<const std::string&>();
        std::error_code ec;
        if (s.size() > 5 && s.ends_with(".json") && fs::is_regular_file(root / s, ec)) visit(s);
      }
    };
    walk(doc);
  };
  const nlohmann::json build = nlohmann::json::parse(ReadAll(root / "build.json"));
  for (const auto& scene : build["scenes"]) visit(scene.get<std::string>());
  visit(GameEffects::kPrefab);
  return types;
}

// The registered full names of the types authored data names, by full or bare name.
std::set<std::string> UsedComponents() {
  std::set<std::string> used;
  for (const std::string& name : NamedInShippedScenes())
    if (const engine::TypeDesc* desc = engine::TypeRegistry::Get().FindByName(name)) used.insert(desc->fullName);
  return used;
}

std::string BareName(const std::string& fullName) {
  const auto colons = fullName.rfind("::");
  return colons == std::string::npos ? fullName : fullName.substr(colons + 2);
}

bool Listed(const std::set<std::string>& list, const std::string& fullName) {
  return list.count(fullName) > 0 || list.count(BareName(fullName)) > 0;
}

TEST(ComponentsInUseTest, EveryRegisteredComponentIsPlacedByAShippedSceneOrListed) {
  const std::set<std::string> game = RegisteredByTheGame();
  const std::set<std::string> used = UsedComponents();
  std::vector<std::string> unused;
  int components = 0;
  for (const engine::TypeDesc* desc : engine::TypeRegistry::Get().All()) {
    if (!desc->isComponent || desc->create == nullptr) continue;  // abstract: never placed itself
    if (game.count(desc->fullName) == 0) continue;                // a test's own type
    ++components;
    if (used.count(desc->fullName) > 0 || Listed(kExceptions, desc->fullName)) continue;
    unused.push_back(desc->fullName);
  }
  EXPECT_GT(components, 50) << "the game's component types were not found in its sources";
  std::string names;
  for (const std::string& n : unused) names += "\n  " + n;
  EXPECT_TRUE(unused.empty()) << unused.size()
                              << " registered component types are used by no shipped scene or prefab; place "
                                 "each where it belongs or list it among the exceptions:"
                              << names;
}

TEST(ComponentsInUseTest, EveryListedTypeIsARegisteredComponent) {
  const auto& registry = engine::TypeRegistry::Get();
  for (const std::string& name : kExceptions) {
    const engine::TypeDesc* desc = registry.FindByName(name);
    ASSERT_NE(desc, nullptr) << name << " is listed but no such type is registered: take it off the list";
    EXPECT_TRUE(desc->isComponent) << name << " is listed but is not a component";
  }
}

TEST(ComponentsInUseTest, TheScanFindsTypesByFullAndBareNameThroughPrefabsAndAssets) {
  const std::set<std::string> used = UsedComponents();
  // Named in full in a scene; by bare name in a scene; only inside a prefab; only inside a
  // pool asset's template prefab.
  for (const char* name : {"engine::MeshRenderer", "TrashZone", "UnitBehaviourVillager", "FishPart"})
    EXPECT_EQ(used.count(engine::TypeRegistry::Get().FindByName(name)->fullName), 1u) << name;
}

}  // namespace
