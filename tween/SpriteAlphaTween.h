// Fades the alpha of a sprite renderer's colour between an authored start and finish, keeping
// its red, green and blue. Authored on world markers and icons; run by sequences, groups or itself.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "tween/TweenBase.h"

namespace TweenComponents {

class SpriteAlphaTween final : public TweenBase {
 public:
  float StartAlpha = 0.0f;                           // 0–1
  bool SetCurrentAlphaAsFinishValue = false;         // at creation, the current alpha becomes the finish
  float EndAlpha = 1.0f;                             // 0–1
  engine::Ref<engine::SpriteRenderer> TargetSprite;  // unset: the sprite renderer on this object

  bool CanBeExecuted() const override { return TweenBase::CanBeExecuted() && engine::IsNotNull(TargetSprite); }
  void ResetValue(bool applyStartValue) override;
  void ApplyCurrentValueAsStartValue() override;
  void CheckValueOverrideOnAwake() override;

  static void Describe(engine::TypeInfo<SpriteAlphaTween>& t) {
    t.Base<TweenBase>();
    t.Field("StartAlpha", &SpriteAlphaTween::StartAlpha);
    t.Field("SetCurrentAlphaAsFinishValue", &SpriteAlphaTween::SetCurrentAlphaAsFinishValue);
    t.Field("EndAlpha", &SpriteAlphaTween::EndAlpha);
    t.Field("TargetSprite", &SpriteAlphaTween::TargetSprite);
  }

 protected:
  bool FindTarget() override;
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
