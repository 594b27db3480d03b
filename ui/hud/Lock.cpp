#include "ui/hud/Lock.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/AuthoredFormat.h"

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
  if (auto shown = AuthoredFormat::Apply(levelFormat, {level}, *this, "levelFormat")) label->SetText(std::move(*shown));
}

}  // namespace ToolsAndMechanics::UI
