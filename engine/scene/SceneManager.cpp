/*
 * Queues scene loads and unloads and carries them out at the end of the frame, in the order asked
 * for. A load is first built in full into a staging scene, so a broken file leaves the running
 * scenes alone; only then are the regular scenes unloaded and the new one made active and live.
 * LoadScene takes the same two steps at once, without the queue. Each queued request shares its
 * operation object with the caller, who reads the outcome there.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

// A function-local static, because hooks are added from static initialisers of other files, which
// may run before a file-level vector here would be constructed.
std::vector<SceneManager::SceneHook>& SceneManager::Hooks() {
  static std::vector<SceneHook> hooks;
  return hooks;
}

bool SceneManager::AddSceneHook(SceneHook hook) {
  Hooks().push_back(hook);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& path) {
  auto op = std::make_shared<AsyncOperation>();
  requests_.push_back(Request{path, 0, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  const auto& list = BuildList();
  if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= list.size()) {
    auto op = std::make_shared<AsyncOperation>();
    op->done_ = true;
    op->failed_ = true;
    op->error_ = "Scene index " + std::to_string(buildIndex) + " is not in the build list (it has " +
                 std::to_string(list.size()) + " scenes)";
    Log::Error("{}", op->error_);
    return op;
  }
  return LoadSceneAsync(list[static_cast<std::size_t>(buildIndex)]);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
  auto op = std::make_shared<AsyncOperation>();
  // The path stays empty: a non-zero handle is what marks a request as an unload.
  requests_.push_back(Request{"", scene.Handle(), op});
  return op;
}

bool SceneManager::LoadScene(const std::string& path, std::string* error) {
  std::string message;
  Scene* fresh = Build(path, &message);
  if (fresh == nullptr) {
    // A caller that takes the error reports it itself.
    if (error != nullptr) *error = message;
    else Log::Error("{}", message);
    return false;
  }
  Replace(*fresh);
  return true;
}

Scene* SceneManager::Build(const std::string& path, std::string* error) {
  Engine& engine = Engine::Get();
  auto& assets = engine.Service<AssetDatabase>();
  const std::string key = assets.Normalize(path);
  Scene* staging = nullptr;
  try {
    const nlohmann::json doc = assets.ReadJson(path);
    staging = &engine.CreateScene(key, Scene::Kind::Staging);
    LoadContext ctx(key);
    SceneLoader::BuildScene(doc, *staging, ctx);
    // A setUp that throws lands in the catch below, where every hook's forget runs, so forget must
    // cope with a scene its setUp never saw.
    for (const SceneHook& hook : Hooks()) hook.setUp(*staging);
    return staging;
  } catch (const std::exception& e) {
    if (staging != nullptr) {
      for (const SceneHook& hook : Hooks()) hook.forget(*staging);
      engine.DestroyScene(*staging);
    }
    *error = e.what();
    return nullptr;
  }
}

void SceneManager::Replace(Scene& fresh) {
  Engine& engine = Engine::Get();
  // Collected first, so that no scene is destroyed while the live scenes are being walked. The
  // kind test passes over staging and kept-objects scenes.
  std::vector<Scene*> old;
  for (Scene* s : engine.LiveScenes())
    if (s->GetKind() == Scene::Kind::Regular) old.push_back(s);
  for (Scene* s : old) Unload(*s);
  // Active before live, so that whatever GoLive runs already finds fresh as the active scene.
  engine.SetActiveScene(fresh);
  engine.GoLive(fresh);
  sceneLoaded.Raise(fresh);
}

void SceneManager::Unload(Scene& scene) {
  Engine& engine = Engine::Get();
  // Listeners get the scene while its objects are gone but it still exists.
  while (!scene.Roots().empty()) engine.DestroyImmediate(*scene.Roots().back());
  sceneUnloaded.Raise(scene);
  for (const SceneHook& hook : Hooks()) hook.forget(scene);
  engine.DestroyScene(scene);
}

int SceneManager::SceneCount() const {
  int n = 0;
  for (Scene* s : Engine::Get().LiveScenes())
    if (s->GetKind() == Scene::Kind::Regular) ++n;
  return n;
}

// Counts regular scenes only: with a kept-objects scene, A and B live in that order, index 1 gives
// B, as the kind test fails before n moves. An index out of range gives nullptr.
Scene* SceneManager::GetSceneAt(int index) const {
  int n = 0;
  for (Scene* s : Engine::Get().LiveScenes())
    if (s->GetKind() == Scene::Kind::Regular && n++ == index) return s;
  return nullptr;
}

void SceneManager::Finish(Request& r, Scene* scene, const std::string& error) {
  r.op->done_ = true;
  // An unload also arrives with a null scene, so the handle tells it from a failed load.
  r.op->failed_ = scene == nullptr && r.unloadHandle == 0;
  r.op->error_ = error;
  r.op->sceneHandle_ = scene != nullptr ? scene->Handle() : 0;
  r.op->completed.Raise(*r.op);
}

void SceneManager::OnEndOfFrame() {
  if (requests_.empty()) return;
  std::vector<Request> batch;
  // Taking the queue out lets callbacks ask for more scenes while the batch runs; those wait for
  // the next call.
  batch.swap(requests_);
  for (Request& r : batch) {
    if (r.unloadHandle != 0) {
      if (Scene* scene = Engine::Get().FindScene(r.unloadHandle)) Unload(*scene);
      Finish(r, nullptr, "");
      continue;
    }
    std::string error;
    Scene* fresh = Build(r.path, &error);
    if (fresh == nullptr) {
      Log::Error("{}", error);
      Finish(r, nullptr, error);
      continue;
    }
    Replace(*fresh);
    Finish(r, fresh, "");
  }
}

const std::vector<std::string>& SceneManager::BuildList() {
  if (buildListLoaded_) return buildList_;
  // Set before reading, so a bad build.json is reported once and not read again; entries ahead of
  // a faulty one stay in the list.
  buildListLoaded_ = true;
  try {
    auto& assets = Engine::Get().Service<AssetDatabase>();
    const nlohmann::json doc = assets.ReadJson("build.json");
    LoadContext ctx("build.json");
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
      ctx.Fail("an object {\"scenes\": [paths]}", doc);
    auto scope = ctx.Key("scenes");
    for (std::size_t i = 0; i < doc["scenes"].size(); ++i) {
      auto s2 = ctx.Index(i);
      const auto& v = doc["scenes"][i];
      if (!v.is_string()) ctx.Fail("a scene path", v);
      buildList_.push_back(assets.Normalize(v.get<std::string>()));
    }
  } catch (const LoadException& e) {
    Log::Error("{}", e.what());
  }
  return buildList_;
}

int SceneManager::BuildIndexOf(const std::string& path) {
  const auto& list = BuildList();
  const std::string key = Engine::Get().Service<AssetDatabase>().Normalize(path);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == key) return static_cast<int>(i);
  return -1;
}

void SceneManager::SetBuildList(std::vector<std::string> scenes) {
  buildList_ = std::move(scenes);
  // Keeps a later BuildList from reading build.json and appending its scenes to these.
  buildListLoaded_ = true;
}

}  // namespace engine
