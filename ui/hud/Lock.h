// A world-linked lock badge: shows the level a locked zone needs above it, kept whole inside
// the screen when its zone lies near an edge. Created by GamescreenUIController::AssignLock
// for a LockedZone, which writes the level with SetLevel.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "ui/hud/ScreenToWorldLinkable.h"

namespace ToolsAndMechanics::UI {

class Lock : public ScreenToWorldLinkable {
 public:
  engine::Ref<engine::ui::Text> text;  // when not authored, the first label among the children
  std::string levelFormat = "LVL {0}";  // {0} is the level
  float screenMargin = 16.0f;  // canvas units kept between the badge's rect and the screen's edge, >= 0

  // Shows the level through levelFormat; a format that cannot take it is logged and the
  // label left as it was.
  void SetLevel(int level);

  // Follows the zone's screen point, held inside the screen.
  void UpdatePosition() override;

  void Awake() override;

  static void Describe(engine::TypeInfo<Lock>& t) {
    t.Base<ScreenToWorldLinkable>();
    t.Field("text", &Lock::text);
    t.Field("levelFormat", &Lock::levelFormat);
    t.Field("screenMargin", &Lock::screenMargin, engine::NotNegative());
  }
};

}  // namespace ToolsAndMechanics::UI
