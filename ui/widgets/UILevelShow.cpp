/*
 * Keeps a caption in step with the current level: UpdateText draws it on enabling and again from
 * the manager's OnLevelStart event, until OnDisable removes the listener.
 */
#include "ui/widgets/UILevelShow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/AuthoredFormat.h"

GALE_REGISTER_TYPE(UILevelShow);

void UILevelShow::OnEnable() {
  // Drawn first, so a missing manager is logged by UpdateText before the silent return below.
  UpdateText();
  LevelManager* levels = _levelController.Get();
  if (levels == nullptr) return;
  listener_ = engine::Delegate<>::Bind(this, &UILevelShow::UpdateText);
  levels->OnLevelStart += listener_;
}

void UILevelShow::OnDisable() {
  // Removal goes through _levelController itself, so that reference must stay the same while the
  // caption is enabled.
  if (LevelManager* levels = _levelController.Get()) levels->OnLevelStart -= listener_;
}

void UILevelShow::UpdateText() {
  const LevelManager* levels = _levelController.Get();
  if (levels == nullptr) {
    engine::Log::Error("UILevelShow on '{}' finds no LevelManager: add it to the scene's installer",
                       GetGameObject().Name());
    return;
  }
  engine::ui::Text* label = _textField.Get();
  if (label == nullptr) return;
  if (auto text = AuthoredFormat::Apply(format, {levels->GetCurrentLevelNumberReadable()}, *this))
    label->SetText(std::move(*text));
}
