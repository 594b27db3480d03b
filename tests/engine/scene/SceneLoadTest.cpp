/*
 * Checks how scene files, prefabs and asset files become live objects, and what is left when one
 * of them is refused. JSON written under the fixture's root is loaded through the scene manager or
 * the asset database, then the tests find the resulting components and follow their references.
 * Asynchronous loads do their work when the fixture steps a frame, so a step has to come before
 * the loaded scene is read. A refused file must leave no objects and must not disturb the running
 * scene.
 */
#include <sys/stat.h>

#include <filesystem>

#include <gmock/gmock.h>

#include "SceneTypes.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using scenetest::Probe;
using testing::HasSubstr;

class SceneLoadTest : public testing_support::EngineTest {
 protected:
  engine::SceneManager& Scenes() { return Engine().Service<engine::SceneManager>(); }
};

TEST_F(SceneLoadTest, LoadsFieldsReferencesAssetsAndHierarchy) {
  // A and B name each other, so the load can only finish if an asset is handed out before its own
  // fields are complete; following next twice from A must lead back to A.
  Write("config/A.asset.json", R"({"type": "scenetest::Settings", "fields": {"key": "a", "next": {"asset": "config/B.asset.json"}}})");
  Write("config/B.asset.json", R"({"type": "scenetest::Settings", "fields": {"key": "b", "next": {"asset": "config/A.asset.json"}}})");
  // The root refers to its child before the file has described it, so references have to be
  // resolved after the objects exist. friends[0] names the object and other names its component,
  // and both must arrive at the same Probe.
  Write("scenes/S.scene.json", R"({"objects": [
    {"id": "root", "name": "Root", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"type": "scenetest::Probe", "fields": {
        "count": 3, "speed": 2.5, "label": "hi", "offset": [1, 0, 0], "tint": "#ff000080", "list": [1, 2],
        "stats": {"mass": 4, "capacity": 2}, "target": {"ref": "child"}, "other": {"ref": "child/Probe"},
        "settings": {"asset": "config/A.asset.json"}, "friends": [{"ref": "child"}, null]}}],
     "children": [{"id": "child", "active": false, "static": true, "components": [{"type": "scenetest::Probe"}]}]}
  ]})");
  ASSERT_TRUE(Scenes().LoadScene("scenes/S.scene.json"));
  Probe* p = engine::FindFirstObjectByType<Probe>();
  ASSERT_NE(p, nullptr);
  const engine::GameObject& root = p->GetGameObject();
  EXPECT_EQ(root.Name(), "Root");
  EXPECT_EQ(root.Tag(), "Player");
  EXPECT_EQ(root.Layer(), 8);
  EXPECT_FLOAT_EQ(root.GetTransform().Position().y, 2.0f);
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->label, "hi");
  // The last two hex digits are the alpha: 0x80 is 128.
  EXPECT_FLOAT_EQ(p->tint.a, 128 / 255.0f);
  EXPECT_EQ(p->stats.capacity, 2);
  ASSERT_TRUE(engine::IsNotNull(p->target));
  // The child gives no name, so its id serves as one.
  EXPECT_EQ(p->target->Name(), "child");
  EXPECT_FALSE(p->target->ActiveSelf());
  EXPECT_TRUE(p->target->IsStatic());
  EXPECT_FALSE(root.IsStatic());
  EXPECT_EQ(p->other.Get(), p->target->GetComponent<Probe>());
  EXPECT_EQ(p->friends[0].Get(), p->other.Get()) << "a reference to an object takes its component";
  EXPECT_TRUE(engine::IsNull(p->friends[1]));
  // Assets referring to each other resolve to the one cached object per path.
  ASSERT_TRUE(engine::IsNotNull(p->settings));
  EXPECT_EQ(p->settings->next->next.Get(), p->settings.Get());
  EXPECT_EQ(Engine().ActiveScene()->Path(), "scenes/S.scene.json");
}

// One refused file: jsonPath and expected are each searched for in the error, so they may be
// fragments. The struct holds bare pointers, so the texts must outlive the tests.
struct BadFile {
  const char* name;
  const char* text;
  const char* jsonPath;
  const char* expected;
};

// A scene whose objects nest `depth` deep through their children.
std::string DeepScene(int depth) {
  // For depth 2 this gives {"objects": [{"children": [{"children": []}]}]}. Each step opens an
  // object and an array, so the JSON nests twice as deep as the objects do.
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({"children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}
// Kept at namespace scope because the BadFile case stores only its c_str(). At 100,000 objects the
// JSON is some 200,000 levels deep, which could exhaust the stack of a reader that recursed
// without a limit.
const std::string kDeepScene = DeepScene(100'000);

// As the fixture already derives from testing::Test, the parameter is added through the interface
// class alone.
class BadSceneTest : public SceneLoadTest, public testing::WithParamInterface<BadFile> {};

TEST_P(BadSceneTest, IsRefusedWholeNamingFileAndJsonPath) {
  const BadFile& bad = GetParam();
  // A good scene runs first, so the refusal has something it could damage.
  Write("scenes/Good.scene.json", R"({"objects": [{"id": "keep", "components": [{"type": "scenetest::Probe"}]}]})");
  ASSERT_TRUE(Scenes().LoadScene("scenes/Good.scene.json"));
  Probe* running = engine::FindFirstObjectByType<Probe>();
  Write("scenes/Bad.scene.json", bad.text);

  std::string error;
  EXPECT_FALSE(Scenes().LoadScene("scenes/Bad.scene.json", &error));
  EXPECT_THAT(error, HasSubstr("scenes/Bad.scene.json"));
  EXPECT_THAT(error, HasSubstr(bad.jsonPath));
  EXPECT_THAT(error, HasSubstr(bad.expected));
  // Nothing of the bad file is left, the running scene is untouched.
  EXPECT_EQ(engine::FindObjectsByType<Probe>(true).size(), 1u);
  // The same pointer, not just an equal component, shows that the good scene was neither unloaded
  // nor rebuilt.
  EXPECT_EQ(engine::FindFirstObjectByType<Probe>(), running);
  EXPECT_EQ(Engine().ActiveScene()->Path(), "scenes/Good.scene.json");

  // The asynchronous path refuses it the same way.
  auto op = Scenes().LoadSceneAsync("scenes/Bad.scene.json");
  // The asynchronous load is given no error string to fill, so the reason is looked for in the log
  // and the failure in the operation.
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Failed());
  EXPECT_EQ(engine::FindFirstObjectByType<Probe>(), running);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, bad.jsonPath));
}

// Whole numbers must be checked against their range before they are narrowed: cut to 32 bits,
// 4294967297 would turn into a count of 1 and 4294967304 into the valid layer 8. The largest float
// is about 3.4e38, so 3.5e38 is just past it, while 1e309 is already past a double and is refused
// in its own wording. Misspelt keys such as cuont or posiiton are errors, not ignored. The name
// becomes the test's name, so a new case needs a unique one of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSceneTest,
    testing::Values(
        BadFile{"InvalidJson", R"({"objects": [ {"id": "a" ]})", "$", "expected valid JSON"},
        BadFile{"UnknownComponent", R"({"objects": [{"id": "a", "components": [{"type": "Nope::Missing"}]}]})",
                "$.objects[0].components[0].type", "registered component type"},
        BadFile{"AmbiguousType", R"({"objects": [{"components": [{"type": "Twin"}]}]})",
                "$.objects[0].components[0].type", "'Twin' names scenetest::Twin, scenetest::other::Twin"},
        BadFile{"UnknownField", R"({"objects": [{"components": [{"type": "scenetest::Probe", "fields": {"cuont": 1}}]}]})",
                "$.objects[0].components[0].fields.cuont", "unknown field 'cuont'"},
        BadFile{"WrongKind", R"({"objects": [{"components": [{"type": "scenetest::Probe", "fields": {"count": "three"}}]}]})",
                "$.objects[0].components[0].fields.count", "expected an integer, found a string"},
        BadFile{"WrongKindNested", R"({"objects": [{"components": [{"type": "scenetest::Probe", "fields": {"stats": {"mass": true}}}]}]})",
                "$.objects[0].components[0].fields.stats.mass", "expected a number"},
        BadFile{"DanglingReference", R"({"objects": [{"components": [{"type": "scenetest::Probe", "fields": {"friends": [null, {"ref": "ghost"}]}}]}]})",
                "$.objects[0].components[0].fields.friends[1]", "dangling reference 'ghost'"},
        BadFile{"ReferenceOfWrongType", R"({"objects": [{"id": "x"}, {"components": [{"type": "scenetest::Probe", "fields": {"other": {"ref": "x"}}}]}]})",
                "$.objects[1].components[0].fields.other", "of another type"},
        BadFile{"DuplicateId", R"({"objects": [{"id": "a"}, {"children": [{"id": "a"}]}]})", "$.objects[1].children[0]",
                "duplicate id 'a'"},
        BadFile{"MissingAsset", R"({"objects": [{"components": [{"type": "scenetest::Probe", "fields": {"settings": {"asset": "config/None.json"}}}]}]})",
                "$.objects[0].components[0].fields.settings", "cannot open"},
        BadFile{"UnknownInPlaceType", R"({"objects": [{"components": [{"type": "scenetest::Probe", "fields": {"shapes": [{"type": "Hexagon"}]}}]}]})",
                "$.objects[0].components[0].fields.shapes[0].type", "registered concrete type derived from scenetest::Shape"},
        BadFile{"AbstractInPlaceType", R"({"objects": [{"components": [{"type": "scenetest::Probe", "fields": {"shapes": [{"type": "scenetest::Shape"}]}}]}]})",
                "$.objects[0].components[0].fields.shapes[0].type", "concrete type"},
        BadFile{"UnrelatedInPlaceType", R"({"objects": [{"components": [{"type": "scenetest::Probe", "fields": {"shapes": [{"type": "scenetest::Probe"}]}}]}]})",
                "$.objects[0].components[0].fields.shapes[0].type", "derived from scenetest::Shape"},
        BadFile{"UnknownInPlaceField", R"({"objects": [{"components": [{"type": "scenetest::Probe", "fields": {"shapes": [{"type": "Square", "fields": {"sied": 2}}]}}]}]})",
                "$.objects[0].components[0].fields.shapes[0].fields.sied", "unknown field 'sied'"},
        BadFile{"UnknownObjectKey", R"({"objects": [{"id": "a", "posiiton": [0, 0, 0]}]})", "$.objects[0].posiiton",
                "unknown key"},
        BadFile{"NestedTooDeep", kDeepScene.c_str(), "$.objects[0].children[0].children(...)",
                "expected JSON nested at most 128 levels deep"},
        BadFile{"PositionPastAFloat", R"({"objects": [{"position": [0, 1e308, 0]}]})", "$.objects[0].position[1]",
                "expected a number a float can hold"},
        BadFile{"PositionPastADouble", R"({"objects": [{"position": [1e309, 0, 0]}]})", "$.objects[0].position[0]",
                "expected a number a double can hold, found 1e309"},
        BadFile{"ScalePastAFloat", R"({"objects": [{"scale": [1, 1, -4e38]}]})", "$.objects[0].scale[2]",
                "a float can hold"},
        BadFile{"EulerPastAFloat", R"({"objects": [{"rotation": [1e39, 0, 0]}]})", "$.objects[0].rotation[0]",
                "a float can hold"},
        BadFile{"QuaternionPastAFloat", R"({"objects": [{"rotation": [0, 0, 0, 1e300]}]})", "$.objects[0].rotation[3]",
                "a float can hold"},
        BadFile{"ZeroQuaternion", R"({"objects": [{"rotation": [0, 0, 0, 0]}]})", "$.objects[0].rotation",
                "quaternion [x, y, z, w] of non-zero length"},
        BadFile{"FloatFieldPastAFloat", R"({"objects": [{"components": [{"type": "scenetest::Probe", "fields": {"speed": 3.5e38}}]}]})",
                "$.objects[0].components[0].fields.speed", "a float can hold"},
        BadFile{"VectorFieldPastAFloat", R"({"objects": [{"components": [{"type": "scenetest::Probe", "fields": {"offset": [0, -1e100, 0]}}]}]})",
                "$.objects[0].components[0].fields.offset[1]", "a float can hold"},
        BadFile{"ColourPastAFloat", R"({"objects": [{"components": [{"type": "scenetest::Probe", "fields": {"tint": [1, 1, 1e39]}}]}]})",
                "$.objects[0].components[0].fields.tint[2]", "a float can hold"},
        BadFile{"StructFloatPastAFloat", R"({"objects": [{"components": [{"type": "scenetest::Probe", "fields": {"stats": {"mass": 1e300}}}]}]})",
                "$.objects[0].components[0].fields.stats.mass", "a float can hold"},
        BadFile{"IntegerPastAnInt", R"({"objects": [{"components": [{"type": "scenetest::Probe", "fields": {"count": 4294967297}}]}]})",
                "$.objects[0].components[0].fields.count", "an integer from -2147483648 to 2147483647"},
        BadFile{"WholeFloatPastAnInt", R"({"objects": [{"components": [{"type": "scenetest::Probe", "fields": {"list": [1, 1e20]}}]}]})",
                "$.objects[0].components[0].fields.list[1]", "an integer from"},
        BadFile{"StaticNotABool", R"({"objects": [{"children": [{"static": "yes"}]}]})", "$.objects[0].children[0].static",
                "expected a boolean"},
        BadFile{"LayerPastAnInt", R"({"objects": [{"layer": 4294967304}]})", "$.objects[0].layer", "a layer index 0-31"}),
    [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

TEST_F(SceneLoadTest, AScenePathOrPrefabPathThatIsNotARegularFileIsRefusedSayingWhatItIs) {
  // Directories and pipes carry the usual file endings, so the name alone cannot give them away.
  std::filesystem::create_directories(Root() / "scenes/Dir.scene.json");
  std::filesystem::create_directories(Root() / "prefabs/Dir.prefab.json");
  // Opening a pipe that has no writer blocks, and /dev/zero below never ends, so the kind of file
  // has to be found out before it is read.
  ASSERT_EQ(::mkfifo((Root() / "scenes/Pipe.scene.json").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((Root() / "prefabs/Pipe.prefab.json").c_str(), 0644), 0);
  Write("scenes/Good.scene.json", R"({"objects": [{"id": "keep", "components": [{"type": "scenetest::Probe"}]}]})");
  ASSERT_TRUE(Scenes().LoadScene("scenes/Good.scene.json"));
  const auto instanceOf = [&](const char* prefab) {
    // The 8 skips "prefabs/", so prefabs/Dir.prefab.json gives scenes/WithDir.prefab.json. Write
    // hands back the path to load.
    const std::string name = std::string("scenes/With") + (prefab + 8);
    return Write(name, std::string(R"({"objects": [{"prefab": ")") + prefab + R"("}]})");
  };
  // The text between the parentheses is not pinned, so the message is checked in two halves by
  // separate cases.
  const struct {
    std::string scene;
    const char* says;
  } cases[] = {
      {"scenes/Dir.scene.json", "scenes/Dir.scene.json (" },
      {"scenes/Dir.scene.json", "): expected a regular file, found a directory"},
      {"scenes/Pipe.scene.json", "): expected a regular file, found a named pipe"},
      {"/dev/zero", "/dev/zero: expected a regular file, found a device"},
      {instanceOf("prefabs/Dir.prefab.json"),
       "$.objects[0].prefab: a loadable prefab 'prefabs/Dir.prefab.json': prefabs/Dir.prefab.json ("},
      {instanceOf("prefabs/Dir.prefab.json"), "): expected a regular file, found a directory"},
      {instanceOf("prefabs/Pipe.prefab.json"), "): expected a regular file, found a named pipe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    std::string error;
    EXPECT_FALSE(Scenes().LoadScene(c.scene, &error));
    EXPECT_THAT(error, HasSubstr(c.says));
    EXPECT_EQ(Engine().ActiveScene()->Path(), "scenes/Good.scene.json");
  }
}

TEST_F(SceneLoadTest, InPlaceValuesLoadByTypeAndCloneDeep) {
  // The circle's owner is the very component whose field is being read, so it can be resolved only
  // against the whole file. The null keeps its place in the list, and Square is found by its short
  // name.
  Write("scenes/S.scene.json", R"({"objects": [
    {"id": "root", "components": [{"type": "scenetest::Probe", "fields": {"shapes": [
       {"type": "scenetest::Circle", "fields": {"label": "c", "radius": 2, "owner": {"ref": "root/Probe"}}},
       null,
       {"type": "Square", "fields": {"side": 3}}]}}]}
  ]})");
  ASSERT_TRUE(Scenes().LoadScene("scenes/S.scene.json"));
  Probe* p = engine::FindFirstObjectByType<Probe>();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->shapes.size(), 3u);
  auto* circle = dynamic_cast<scenetest::Circle*>(p->shapes[0].get());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->label, "c") << "fields of the base load too";
  EXPECT_FLOAT_EQ(circle->radius, 2.0f);
  EXPECT_EQ(circle->owner.Get(), p) << "references inside resolve against the file";
  EXPECT_EQ(p->shapes[1], nullptr);
  EXPECT_FLOAT_EQ(p->shapes[2]->Area(), 9.0f);

  // Cloning must separate what the component owns from what it points at: shapes are copied by
  // their real type, while owner, which pointed at the original, is turned to the copy.
  Probe& copy = engine::Instantiate(*p);
  ASSERT_EQ(copy.shapes.size(), 3u);
  auto* copied = dynamic_cast<scenetest::Circle*>(copy.shapes[0].get());
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, circle) << "a copy owns its own values";
  EXPECT_EQ(copied->owner.Get(), &copy) << "references into the copied object follow it";
  EXPECT_EQ(copy.shapes[1], nullptr);
  EXPECT_FLOAT_EQ(copy.shapes[2]->Area(), 9.0f);
  const nlohmann::json saved = engine::Codec<std::shared_ptr<scenetest::Shape>>::Save(copy.shapes[2]);
  // Saving writes the full type name, though the file used the short one.
  EXPECT_EQ(saved.at("type"), "scenetest::Square");
  EXPECT_EQ(saved.at("fields").at("side"), 3);
}

TEST_F(SceneLoadTest, AsyncLoadCompletesOnALaterFrameAndReplacesTheScene) {
  Write("scenes/A.scene.json", R"({"objects": [{"id": "a", "components": [{"type": "scenetest::Probe", "fields": {"label": "a"}}]},
                                              {"id": "kept", "components": [{"type": "scenetest::Probe", "fields": {"label": "kept"}}]}]})");
  Write("scenes/B.scene.json", R"({"objects": [{"id": "b", "components": [{"type": "scenetest::Probe", "fields": {"label": "b"}}]}]})");
  ASSERT_TRUE(Scenes().LoadScene("scenes/A.scene.json"));
  engine::Scene* first = Engine().ActiveScene();
  // The second Probe is the kept one, as the search gives them in the order of the file.
  engine::GameObject& kept = engine::FindObjectsByType<Probe>()[1]->GetGameObject();
  engine::DontDestroyOnLoad(kept);
  std::vector<std::string> unloaded;
  // Subscribed after the first load, so only the replacement is recorded. The path is copied out
  // because the scene goes away afterwards.
  Scenes().sceneUnloaded.Subscribe([&](engine::Scene& s) { unloaded.push_back(s.Path()); });

  auto op = Scenes().LoadSceneAsync("scenes/B.scene.json");
  // Asking for the load changes nothing yet; the old scene stays active until the next step.
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(Engine().ActiveScene(), first);
  Step();
  ASSERT_TRUE(op->IsDone());
  EXPECT_FALSE(op->Failed());
  EXPECT_EQ(Engine().ActiveScene()->Path(), "scenes/B.scene.json");
  EXPECT_EQ(Scenes().SceneCount(), 1);
  EXPECT_THAT(unloaded, testing::ElementsAre("scenes/A.scene.json"));
  std::vector<std::string> labels;
  for (Probe* p : engine::FindObjectsByType<Probe>()) labels.push_back(p->label);
  // The object marked to survive comes after the new scene's own and is not counted as a second
  // scene, while the Probe labelled a is gone with its scene.
  EXPECT_THAT(labels, testing::ElementsAre("b", "kept"));
}

TEST_F(SceneLoadTest, AnUnloadOfASceneThatALoadOfTheSameFrameReplacedJustCompletes) {
  Write("scenes/Start.scene.json", R"({"objects": [{"id": "s"}]})");
  Write("scenes/A.scene.json", R"({"objects": [{"id": "a", "components": [{"type": "scenetest::Probe", "fields": {"label": "a"}}]}]})");
  Write("scenes/B.scene.json", R"({"objects": [{"id": "b", "components": [{"type": "scenetest::Probe", "fields": {"label": "b"}}]}]})");
  ASSERT_TRUE(Scenes().LoadScene("scenes/Start.scene.json"));
  // Usable only until the step below, as the first load unloads this scene.
  engine::Scene& start = *Engine().ActiveScene();

  auto loadA = Scenes().LoadSceneAsync("scenes/A.scene.json");
  auto loadB = Scenes().LoadSceneAsync("scenes/B.scene.json");
  // By the time it runs, loading A has already unloaded the start scene.
  auto unload = Scenes().UnloadSceneAsync(start);
  // One step runs all three requests in the order they were made: A replaces Start, B replaces A,
  // and the unload finds its scene already gone, which counts as success.
  Step();

  for (const auto* op : {loadA.get(), loadB.get(), unload.get()}) {
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed()) << op->Error();
  }
  EXPECT_EQ(Engine().ActiveScene()->Path(), "scenes/B.scene.json");
  EXPECT_EQ(Scenes().SceneCount(), 1);
  EXPECT_EQ(loadA->LoadedScene(), nullptr) << "A was replaced by B in the same frame";
  EXPECT_EQ(loadB->LoadedScene(), Engine().ActiveScene());
  ASSERT_EQ(engine::FindObjectsByType<Probe>().size(), 1u);
  EXPECT_EQ(engine::FindFirstObjectByType<Probe>()->label, "b");
}

TEST_F(SceneLoadTest, BuildListNamesScenesByIndex) {
  // The index is the position in this list, counted from 0, so B is 1.
  Write("build.json", R"({"scenes": ["scenes/A.scene.json", "scenes/B.scene.json"]})");
  Write("scenes/A.scene.json", R"({"objects": []})");
  Write("scenes/B.scene.json", R"({"objects": [{"id": "b"}]})");
  EXPECT_EQ(Scenes().BuildIndexOf("scenes/B.scene.json"), 1);
  auto op = Scenes().LoadSceneAsync(1);
  Step();
  EXPECT_EQ(Engine().ActiveScene()->Path(), "scenes/B.scene.json");
  // The list has two entries. An index outside it fails at once, without a step.
  auto bad = Scenes().LoadSceneAsync(5);
  EXPECT_TRUE(bad->Failed());
  EXPECT_THAT(bad->Error(), HasSubstr("not in the build list"));
}

TEST_F(SceneLoadTest, PrefabInstancesTakeOverridesAndKeepInnerReferences) {
  // Inside the prefab, lid is an id local to it, so two instances in one scene do not clash over
  // it.
  Write("prefabs/Crate.prefab.json", R"({"name": "Crate", "components": [{"type": "scenetest::Probe", "fields": {"count": 1, "target": {"ref": "lid"}}}],
                                         "children": [{"id": "lid", "components": [{"type": "scenetest::Probe", "fields": {"count": 9}}]}]})");
  // Override keys address components from the instance's root: Probe is the root's own, lid/Probe
  // the one on the child. From outside, the instance's id comes in front, as in c2/lid/Probe.
  Write("scenes/S.scene.json", R"({"objects": [
    {"prefab": "prefabs/Crate.prefab.json", "id": "c1", "position": [5, 0, 0], "overrides": {"Probe": {"count": 2}, "lid/Probe": {"label": "top"}}},
    {"prefab": "prefabs/Crate.prefab.json", "id": "c2"},
    {"id": "user", "components": [{"type": "scenetest::Probe", "fields": {"other": {"ref": "c2/lid/Probe"}}}]}
  ]})");
  ASSERT_TRUE(Scenes().LoadScene("scenes/S.scene.json"));
  auto all = engine::FindObjectsByType<Probe>();
  // Two instances with two Probes each and one on user make 5. They come parent before child in
  // file order: c1, its lid, c2, its lid, user.
  ASSERT_EQ(all.size(), 5u);
  Probe* c1 = all[0];
  EXPECT_EQ(c1->count, 2);
  EXPECT_FLOAT_EQ(c1->GetTransform().Position().x, 5.0f);
  ASSERT_TRUE(engine::IsNotNull(c1->target));
  EXPECT_EQ(c1->target.Get(), &c1->GetTransform().GetChild(0).GetGameObject()) << "points into its own copy";
  EXPECT_EQ(all[1]->label, "top");
  EXPECT_EQ(all[3]->count, 9);
  EXPECT_EQ(all[4]->other.Get(), all[3]);
  // The template itself is not part of any scene.
  auto& templ = Engine().Service<engine::AssetDatabase>().LoadPrefab("prefabs/Crate.prefab.json");
  EXPECT_FALSE(templ.ActiveInHierarchy());
  // c1 was given 2, so a 1 here shows that overrides are applied to the copy and not to the
  // template.
  EXPECT_EQ(templ.GetComponent<Probe>()->count, 1);
}

TEST_F(SceneLoadTest, InstantiateClonesDeepAndWakesTheCopy) {
  auto& original = engine::GameObject::Create("orig");
  Probe& p = original.AddComponent<Probe>();
  auto& child = engine::GameObject::Create("kid");
  child.GetTransform().SetParent(&original.GetTransform());
  Probe& kid = child.AddComponent<Probe>();
  auto& outside = engine::GameObject::Create("outside");
  // Two references point inside the tree to be cloned and one points out of it; only the first
  // kind may be turned to the copy.
  p.target = engine::Ref<engine::GameObject>(child);
  p.other = engine::Ref<Probe>(kid);
  kid.target = engine::Ref<engine::GameObject>(outside);
  p.list = {1, 2, 3};
  p.SetEnabled(false);
  child.SetStatic(true);

  // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
  engine::GameObject& copy = engine::Instantiate(original, glm::vec3(0, 3, 0), glm::quat(1, 0, 0, 0));
  Probe* cp = copy.GetComponent<Probe>();
  ASSERT_NE(cp, nullptr);
  EXPECT_NE(cp, &p);
  EXPECT_EQ(cp->list, p.list);
  // The disabled state is copied with the component, while the object itself is active.
  EXPECT_FALSE(cp->Enabled());
  EXPECT_TRUE(copy.ActiveInHierarchy());
  EXPECT_EQ(cp->target.Get(), &copy.GetTransform().GetChild(0).GetGameObject());
  EXPECT_EQ(cp->other.Get(), copy.GetTransform().GetChild(0).GetGameObject().GetComponent<Probe>());
  EXPECT_EQ(cp->other->target.Get(), &outside) << "references out of the template stay";
  EXPECT_FLOAT_EQ(copy.GetTransform().Position().y, 3.0f);
  // The static flag is copied per object: the root has none and the child keeps its own.
  EXPECT_FALSE(copy.IsStatic());
  EXPECT_TRUE(copy.GetTransform().GetChild(0).GetGameObject().IsStatic());
  EXPECT_TRUE(copy.GetTransform().GetChild(0).GetGameObject().IsStaticInHierarchy());
}

TEST_F(SceneLoadTest, AssetsLoadOncePerPathAndByName) {
  Write("config/Gold.resource.json", R"({"type": "scenetest::Settings", "fields": {"key": "gold"}})");
  auto& db = Engine().Service<engine::AssetDatabase>();
  auto& a = db.Load<scenetest::Settings>("config/Gold.resource.json");
  // Both spellings name one file, so paths have to be normalised before the cache is searched.
  auto& b = db.Load<scenetest::Settings>("config/../config/Gold.resource.json");
  EXPECT_EQ(&a, &b);
  // The name is the file name without .resource.json. An unknown name gives null, while a path
  // that leads out of the root throws.
  EXPECT_EQ(db.LoadByName<scenetest::Settings>("Gold"), &a);
  EXPECT_EQ(db.LoadByName<scenetest::Settings>("Silver"), nullptr);
  EXPECT_THROW(db.Load("../outside.json"), engine::LoadException);
}

TEST_F(SceneLoadTest, APrefabThatIncludesItselfIsRefusedWithOneErrorNamingTheCycle) {
  // Each prefab carries a Probe so that anything left behind by a refused load can be counted.
  const auto instance = [](const char* path) {
    return std::string(R"({"components": [{"type": "scenetest::Probe"}], "children": [{"prefab": ")") + path + "\"}]}";
  };
  // In the last case Outer includes the cycle without belonging to it, so the message must start
  // at A.
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> includes;  // prefab -> the prefab it includes
    const char* cycle;
  } cases[] = {
      {"itself", {{"A", "A"}}, "prefab cycle: prefabs/A.prefab.json -> prefabs/A.prefab.json"},
      {"two", {{"A", "B"}, {"B", "A"}},
       "prefab cycle: prefabs/A.prefab.json -> prefabs/B.prefab.json -> prefabs/A.prefab.json"},
      {"three", {{"A", "B"}, {"B", "C"}, {"C", "A"}},
       "prefab cycle: prefabs/A.prefab.json -> prefabs/B.prefab.json -> prefabs/C.prefab.json -> prefabs/A.prefab.json"},
      {"behind a sound one", {{"Outer", "A"}, {"A", "B"}, {"B", "A"}},
       "prefab cycle: prefabs/A.prefab.json -> prefabs/B.prefab.json -> prefabs/A.prefab.json"},
  };
  // The cases write over the same prefab files, so a prefab refused in one case must not be
  // answered from memory in the next.
  for (const auto& c : cases) {
    for (const auto& [from, to] : c.includes)
      Write(std::string("prefabs/") + from + ".prefab.json",
            instance((std::string("prefabs/") + to + ".prefab.json").c_str()));
    const std::string first = std::string("prefabs/") + c.includes.front().first + ".prefab.json";
    Write("scenes/S.scene.json", R"({"objects": [{"id": "ok"}, {"prefab": ")" + first + "\"}]}");

    std::string error;
    EXPECT_FALSE(Scenes().LoadScene("scenes/S.scene.json", &error)) << c.name;
    // Compared whole, so the cycle is reported once, at the scene's entry, and not wrapped again
    // for each prefab on the way.
    EXPECT_EQ(error, std::string("scenes/S.scene.json: $.objects[1].prefab: ") + c.cycle) << c.name;
    EXPECT_EQ(engine::FindObjectsByType<Probe>(true).size(), 0u) << c.name << ": nothing is left";
    // Asked for directly, it is refused the same way.
    try {
      // A is part of the cycle in every case, so the direct load starts there.
      Engine().Service<engine::AssetDatabase>().LoadPrefab("prefabs/A.prefab.json");
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const engine::PrefabCycleException& e) {
      EXPECT_THAT(e.what(), HasSubstr("prefab cycle: prefabs/A.prefab.json -> ")) << c.name;
    }
  }
}

TEST_F(SceneLoadTest, PrefabsReferToThemselvesAndEachOtherThroughFieldsAndAssets) {
  // A refers to itself and, through an asset, to B; B refers back to A the same way.
  Write("prefabs/A.prefab.json", R"({"components": [{"type": "scenetest::Probe", "fields": {
      "target": {"prefab": "prefabs/A.prefab.json"}, "settings": {"asset": "config/ToB.asset.json"}}}]})");
  Write("config/ToB.asset.json", R"({"type": "scenetest::Settings", "fields": {"prefab": {"prefab": "prefabs/B.prefab.json"}}})");
  Write("prefabs/B.prefab.json", R"({"components": [{"type": "scenetest::Probe", "fields": {"settings": {"asset": "config/ToA.asset.json"}}}]})");
  Write("config/ToA.asset.json", R"({"type": "scenetest::Settings", "fields": {"prefab": {"prefab": "prefabs/A.prefab.json"}}})");
  Write("scenes/S.scene.json", R"({"objects": [{"prefab": "prefabs/A.prefab.json", "id": "a"}]})");

  // A reference in a field needs only the other prefab's object, not its finished contents, so
  // these loops can be closed, unlike a prefab that includes itself as a child.
  ASSERT_TRUE(Scenes().LoadScene("scenes/S.scene.json"));
  auto& db = Engine().Service<engine::AssetDatabase>();
  engine::GameObject& a = db.LoadPrefab("prefabs/A.prefab.json");
  engine::GameObject& b = db.LoadPrefab("prefabs/B.prefab.json");
  EXPECT_EQ(a.GetComponent<Probe>()->target.Get(), &a);
  EXPECT_EQ(db.Load<scenetest::Settings>("config/ToB.asset.json").prefab.Get(), &b);
  EXPECT_EQ(db.Load<scenetest::Settings>("config/ToA.asset.json").prefab.Get(), &a);
  // Finds the Probe in the scene; the templates are not part of it.
  Probe* instance = engine::FindFirstObjectByType<Probe>();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->target.Get(), &instance->GetGameObject()) << "a copy refers to itself, as references inside do";
}

TEST_F(SceneLoadTest, APrefabThatAnIncludedPrefabRefersToIsACycle) {
  // B is copied into A while A is still being built, so B cannot refer to A.
  Write("prefabs/A.prefab.json", R"({"children": [{"prefab": "prefabs/B.prefab.json"}]})");
  // The field is written just as in the test before; what makes it a cycle is that A includes B as
  // a child and needs a finished B to copy.
  Write("prefabs/B.prefab.json", R"({"components": [{"type": "scenetest::Probe", "fields": {"target": {"prefab": "prefabs/A.prefab.json"}}}]})");
  Write("scenes/S.scene.json", R"({"objects": [{"prefab": "prefabs/A.prefab.json"}]})");
  std::string error;
  EXPECT_FALSE(Scenes().LoadScene("scenes/S.scene.json", &error));
  // The chain names both kinds of link, the include from A to B and the reference from B back to
  // A.
  EXPECT_EQ(error, "scenes/S.scene.json: $.objects[0].prefab: prefab cycle: prefabs/A.prefab.json -> "
                   "prefabs/B.prefab.json -> prefabs/A.prefab.json");
}

}  // namespace
