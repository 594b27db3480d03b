// Loads and unloads scenes. A single-mode load replaces every loaded scene (objects kept
// across loads stay) and completes on a later frame: the file is read and built at the
// end of the frame it was asked for, and only when all of it is sound does the running
// scene go. The build list (assets/build.json) names the scenes by index. An engine
// service.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {

class AsyncOperation {
 public:
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }
  const std::string& Error() const { return error_; }
  float Progress() const { return done_ ? 1.0f : 0.0f; }
  // The scene a load brought in, while it is still loaded; nullptr otherwise.
  Scene* LoadedScene() const { return Engine::Get().FindScene(sceneHandle_); }
  // Raised once when the operation ends, failed or not.
  Event<AsyncOperation&> completed;

 private:
  friend class SceneManager;
  bool done_ = false;
  bool failed_ = false;
  std::string error_;
  int sceneHandle_ = 0;
};

class SceneManager final : public EngineService {
 public:
  // Loading
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& path);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads now; false when the file is unsound, with the error in *error (or logged).
  bool LoadScene(const std::string& path, std::string* error = nullptr);
  // Unloads at the end of the frame; a scene that an earlier request of the same frame has
  // already replaced is gone by then and the operation simply completes.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);

  // Queries
  Scene* ActiveScene() const { return Engine::Get().ActiveScene(); }
  void SetActiveScene(Scene& scene) { Engine::Get().SetActiveScene(scene); }
  int SceneCount() const;  // loaded scenes, without the kept-objects scene
  Scene* GetSceneAt(int index) const;
  void MoveGameObjectToScene(GameObject& root, Scene& scene) { Engine::Get().MoveToScene(root, scene); }

  // Build list
  const std::vector<std::string>& BuildList();
  int BuildIndexOf(const std::string& path);
  void SetBuildList(std::vector<std::string> scenes);

  Event<Scene&> sceneLoaded;
  Event<Scene&> sceneUnloaded;

  // What another engine part does with every scene built here, registered once from a
  // static initialiser of its own file (scene set-up must not depend on who asked first):
  // setUp runs once the scene is built, before anything in it wakes, and what it throws
  // fails the load; forget runs when the scene goes, or when its load failed.
  struct SceneHook {
    void (*setUp)(Scene&);
    void (*forget)(const Scene&);
  };
  static bool AddSceneHook(SceneHook hook);

  void OnEndOfFrame() override;

 private:
  struct Request {
    std::string path;
    int unloadHandle = 0;  // a scene handle, not a pointer: the scene may be gone when it runs
    std::shared_ptr<AsyncOperation> op;
  };
  // Builds the file into a staging scene; nullptr and *error on failure.
  Scene* Build(const std::string& path, std::string* error);
  void Replace(Scene& fresh);
  void Unload(Scene& scene);
  void Finish(Request& r, Scene* scene, const std::string& error);
  static std::vector<SceneHook>& Hooks();

  std::vector<Request> requests_;
  std::vector<std::string> buildList_;
  bool buildListLoaded_ = false;
};

}  // namespace engine
