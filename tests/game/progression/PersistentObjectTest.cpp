/*
 * Checks that PersistentObject moves its object into the scene the engine keeps across loads. One
 * test replaces a whole scene and looks for survivors by name; the other builds a parent and child
 * in code and checks which scene they belong to. What is kept is the whole hierarchy from the root
 * down.
 */
#include "game/progression/PersistentObject.h"

#include "tests/game/progression/ProgressFixture.h"

namespace {

using progress_test::ProgressTest;

class PersistentObjectTest : public ProgressTest {
 protected:
  // Returning false ends the walk at the first match; otherwise the next object would overwrite
  // the result.
  static bool Exists(const std::string& name) {
    bool found = false;
    engine::Engine::Get().ForEachObject(true, [&](engine::GameObject& go) {
      found = go.Name() == name;
      return !found;
    });
    return found;
  }
};

TEST_F(PersistentObjectTest, KeepsItsWholeObjectAcrossLoadsOnlyWhenFlagged) {
  // "Kept" leaves the flag at its default and "Gone" turns it off, so both settings are covered,
  // with "Plain" as the object without the component.
  Write("scenes/Start.scene.json", R"({"objects": [
    {"id": "kept", "name": "Kept", "components": [{"type": "PersistentObject"}],
     "children": [{"id": "child", "name": "KeptChild"}]},
    {"id": "gone", "name": "Gone", "components": [{"type": "PersistentObject", "fields": {"_isPersistent": false}}]},
    {"id": "plain", "name": "Plain"}]})");
  Write("scenes/Next.scene.json", R"({"objects": [{"id": "n", "name": "Next"}]})");
  ASSERT_TRUE(Scenes().LoadScene("scenes/Start.scene.json"));
  Scenes().LoadSceneAsync("scenes/Next.scene.json");
  Step(2);
  EXPECT_EQ(ActiveScene(), "scenes/Next.scene.json");
  EXPECT_TRUE(Exists("Kept"));
  EXPECT_TRUE(Exists("KeptChild"));
  EXPECT_FALSE(Exists("Gone"));
  EXPECT_FALSE(Exists("Plain"));
  EXPECT_TRUE(Exists("Next"));
}

TEST_F(PersistentObjectTest, OnAChildItKeepsTheRootWithEveryComponentAwake) {
  engine::GameObject& root = engine::GameObject::Create("Root");
  engine::GameObject& child = engine::GameObject::Create("Child");
  child.GetTransform().SetParent(&root.GetTransform());
  // The parent is set beforehand because the move happens as the component is added: the checks
  // below run without a frame in between.
  child.AddComponent<PersistentObject>();
  EXPECT_EQ(root.GetScene(), &Engine().DontDestroyOnLoadScene());
  EXPECT_EQ(child.GetScene(), &Engine().DontDestroyOnLoadScene());
  EXPECT_TRUE(child.ActiveInHierarchy());
}

}  // namespace
