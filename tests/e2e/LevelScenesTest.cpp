// The shipped level scenes as authored data: the generated islands are what their layouts
// write, every island carries every mechanic, from the second on the win needs more gold
// than the island's own coins pay and the amount rises, and no prop stands in a zone.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "E2eSupport.h"

namespace {

const e2e::fs::path kSource = GALE_SOURCE_DIR;
const std::vector<std::string> kLevels = {"Level1", "Level2", "Level3", "Level4", "Level5"};

nlohmann::json Scene(const std::string& level) {
  return nlohmann::json::parse(e2e::ReadAll(kSource / "assets/scenes" / (level + ".scene.json")));
}

// Calls visit(object, parent position) for every scene object, children included.
void Walk(const nlohmann::json& objects, const std::function<void(const nlohmann::json&)>& visit) {
  for (const auto& o : objects) {
    visit(o);
    if (o.contains("children")) Walk(o["children"], visit);
  }
}

bool Has(const nlohmann::json& o, const std::string& type) {
  if (!o.contains("components")) return false;
  for (const auto& c : o["components"])
    if (c["type"] == type) return true;
  return false;
}

const nlohmann::json* Component(const nlohmann::json& o, const std::string& type) {
  if (!o.contains("components")) return nullptr;
  for (const auto& c : o["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

struct Census {
  int trash = 0, yards = 0, sites = 0, fishZones = 0, beaches = 0, piles = 0, altars = 0, locks = 0;
  int crabs = 0, boars = 0, villagers = 0;
  int ownCoins = 0;       // what the level's gold piles are filled with
  int openCoins = 0;      // what its piles that no lock keeps from a Force 1 tornado hold
  int goldTarget = -1;    // the resource condition's amount, -1 without one
};

Census Count(const nlohmann::json& scene) {
  Census n;
  Walk(scene["objects"], [&](const nlohmann::json& o) {
    const std::string prefab = o.value("prefab", "");
    n.trash += Has(o, "TrashZone");
    n.yards += Has(o, "Building");
    n.piles += Has(o, "GoldPile");
    n.altars += Has(o, "UpgradeZone");
    n.locks += Has(o, "LockedZone");
    n.sites += prefab.rfind("prefabs/buildings/", 0) == 0;
    n.fishZones += prefab.rfind("prefabs/fish/", 0) == 0;
    n.beaches += prefab == "prefabs/villagers/Beach.prefab.json";
    n.crabs += prefab == "prefabs/villagers/Crab.prefab.json";
    n.boars += prefab == "prefabs/villagers/Boar.prefab.json";
    n.villagers += prefab == "prefabs/villagers/Villager.prefab.json";
    if (const auto* filler = Component(o, "GoldPileFiller"))
      for (const auto& p : (*filler)["fields"]["_profits"]) {
        n.ownCoins += p.get<int>();
        if (!Has(o, "LockedZone")) n.openCoins += p.get<int>();
      }
    if (const auto* listener = Component(o, "VictoryListener"))
      for (const auto& c : (*listener)["fields"]["conditions"])
        if (c["type"] == "VictoryConditionResource") n.goldTarget = c["fields"]["_wantedAmount"].get<int>();
  });
  return n;
}

TEST(LevelScenesTest, TheGeneratedIslandsAreWhatTheirLayoutsWrite) {
  const std::string command = "python3 " + (kSource / "tools/levels/make_levels.py").string() + " --check";
  EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/levels/make_levels.py and commit its scenes";
}

TEST(LevelScenesTest, EveryIslandCarriesEveryMechanicAndEnemiesFromTheSecondOn) {
  for (std::size_t i = 0; i < kLevels.size(); ++i) {
    SCOPED_TRACE(kLevels[i]);
    const Census n = Count(Scene(kLevels[i]));
    EXPECT_GE(n.trash, 4);
    EXPECT_GE(n.yards, 2);
    EXPECT_GE(n.sites, 2);
    EXPECT_GE(n.fishZones, 3);
    EXPECT_EQ(n.beaches, 1);
    EXPECT_GE(n.villagers, 3);
    EXPECT_GE(n.piles, 1);
    EXPECT_EQ(n.altars, 1);
    EXPECT_GE(n.locks, 1);
    if (i == 0) continue;
    EXPECT_GE(n.crabs, 2);
    EXPECT_GE(n.boars, 1);
  }
}

TEST(LevelScenesTest, FromTheSecondIslandOnTheWinNeedsTheVillagersGoldAndAsksMoreEachTime) {
  int previous = 0;
  for (std::size_t i = 1; i < kLevels.size(); ++i) {
    SCOPED_TRACE(kLevels[i]);
    const Census n = Count(Scene(kLevels[i]));
    ASSERT_GT(n.goldTarget, 0) << "no gold amount to reach";
    // Trash pays nothing; all gold the level holds besides fish is in its piles.
    EXPECT_GT(n.goldTarget, n.ownCoins);
    // The gold is counted from what the player holds, and a player who saved holds at least
    // the last level's amount: with only the open piles on top, that is still short.
    EXPECT_GT(n.goldTarget, previous + n.openCoins);
    previous = n.goldTarget;
  }
}

// Props are the island's palms, bushes, rocks, huts and vents; zones are the trigger boxes
// of trash, gold, yards, the altar and the beach. A prop in a zone hides what lies there,
// and two zones on one spot take each other's pickables (fish thrown into a brick yard).
// A villager's home in a zone is worse: its walls stand among the blocks and its doorstep
// may be shut in by them.
TEST(LevelScenesTest, NoPropOrHomeStandsInAZoneOrAYardAndNoTwoZonesOverlap) {
  struct Box {
    std::string name;
    double x, z, hx, hz;
  };
  for (const auto& level : kLevels) {
    SCOPED_TRACE(level);
    const nlohmann::json scene = Scene(level);
    std::vector<Box> zones;
    std::vector<std::pair<std::string, nlohmann::json>> props;
    std::vector<std::pair<std::string, nlohmann::json>> homes;
    for (const auto& o : scene["objects"]) {
      if (o.contains("children"))
        for (const auto& c : o["children"])
          if (c.value("prefab", "") == "prefabs/villagers/Home.prefab.json") {
            nlohmann::json at = c["position"];
            for (int k : {0, 2}) at[k] = at[k].get<double>() + o.value("position", nlohmann::json{0, 0, 0})[k].get<double>();
            homes.emplace_back(c.value("name", "Home"), at);
          }
      const bool zone = Has(o, "TrashZone") || Has(o, "GoldPile") || Has(o, "Building") || Has(o, "UpgradeZone");
      if (zone && o.contains("position")) {
        const auto& size = (*Component(o, "engine::BoxCollider"))["fields"]["size"];
        zones.push_back({o["name"], o["position"][0], o["position"][2], size[0].get<double>() / 2,
                         size[2].get<double>() / 2});
      }
      if (o.value("prefab", "") == "prefabs/villagers/Beach.prefab.json")
        zones.push_back({"Beach", o["position"][0], o["position"][2], 3.0, 3.0});
      if (o.value("name", "") == "Island")
        for (const auto& p : o["children"]) props.emplace_back(p.value("name", ""), p["position"]);
    }
    ASSERT_FALSE(props.empty());
    for (std::size_t i = 0; i < zones.size(); ++i)
      for (std::size_t j = i + 1; j < zones.size(); ++j) {
        const Box& a = zones[i];
        const Box& b = zones[j];
        EXPECT_FALSE(std::abs(a.x - b.x) < a.hx + b.hx && std::abs(a.z - b.z) < a.hz + b.hz)
            << a.name << " overlaps " << b.name;
      }
    for (const auto& [name, at] : props) {
      if (name == "Sand" || name == "Dune" || name == "Grass" || name == "Hill" || name == "Volcano") continue;
      const double x = at[0], z = at[2];
      for (const Box& b : zones)
        EXPECT_FALSE(std::abs(x - b.x) < b.hx + 0.5 && std::abs(z - b.z) < b.hz + 0.5)
            << name << " at (" << x << ", " << z << ") stands in " << b.name;
    }
    ASSERT_FALSE(homes.empty());
    // A home's walls are 1.8 m wide and 1.6 m deep.
    for (const auto& [name, at] : homes) {
      const double x = at[0], z = at[2];
      for (const Box& b : zones)
        EXPECT_FALSE(std::abs(x - b.x) < b.hx + 0.9 && std::abs(z - b.z) < b.hz + 0.8)
            << name << " at (" << x << ", " << z << ") stands in " << b.name;
    }
  }
}

}  // namespace
