// A loaded scene: a path, a name and ordered root objects. Scenes are owned by the
// Engine; SceneManager (engine/scene) loads and unloads them.
#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  enum class Kind {
    Regular,            // a loaded level or start scene
    DontDestroyOnLoad,  // objects kept across loads
    Staging,            // being built by a loader; objects get no callbacks
    Templates,          // prefab templates; never live
  };

  const std::string& Path() const { return path_; }
  const std::string& Name() const { return name_; }
  int Handle() const { return handle_; }
  Kind GetKind() const { return kind_; }
  // Objects of a live scene receive lifecycle calls.
  bool IsLive() const { return live_; }
  const std::vector<GameObject*>& Roots() const { return roots_; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  std::string path_;
  std::string name_;
  int handle_ = 0;
  Kind kind_ = Kind::Regular;
  bool live_ = false;
  std::vector<GameObject*> roots_;
};

}  // namespace engine
