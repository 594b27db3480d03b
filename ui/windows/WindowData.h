// Names one window of the game by its string id and points to the window's template
// (a prefab whose root carries a Window). An authored configuration asset
// (config/windows/*.window.json); WindowsController, the window buttons, the level
// start-up, the victory listener and the upgrade zone refer to it.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace ToolsAndMechanics::UserInterfaceManager {

class Window;

class WindowData : public engine::Asset {
 public:
  std::string _id;                         // unique among the windows of one controller
  engine::Ref<Window> _windowTemplate;     // {"prefab": "prefabs/ui/windows/X.prefab.json"}
  bool _isCreateAtStart = false;           // the controller creates it (hidden) when it starts

  const std::string& Id() const { return _id; }
  engine::Ref<Window> WindowTemplate() const { return _windowTemplate; }
  bool IsCreateAtStart() const { return _isCreateAtStart; }

  static void Describe(engine::TypeInfo<WindowData>& t);
};

}  // namespace ToolsAndMechanics::UserInterfaceManager
