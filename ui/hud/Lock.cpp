#include "ui/hud/Lock.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UI::Lock);

namespace ToolsAndMechanics::UI {

void Lock::Awake() {
  if (IsNotNull(text)) return;
  text = GetGameObject().GetComponentInChildren<engine::ui::Text>(true);
}

void Lock::SetLevel(int level) {
  engine::ui::Text* label = text.Get();
  if (label == nullptr) {
    engine::Log::Warning("Lock '{}' has no label to show level {}: set its text field", GetGameObject().Name(),
                         level);
    return;
  }
  try {
    label->SetText(fmt::format(fmt::runtime(levelFormat), level));
  } catch (const fmt::format_error& e) {
    engine::Log::Error("Lock '{}': levelFormat \"{}\" cannot show a level ({}); write it like \"LVL {{0}}\"",
                       GetGameObject().Name(), levelFormat, e.what());
  }
}

}  // namespace ToolsAndMechanics::UI
