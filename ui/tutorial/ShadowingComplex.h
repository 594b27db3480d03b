// The full-screen darkening overlay of the tutorials with holes ("cutouts") over what the
// player should touch: rectangular ones over UI images, circular ones around world
// objects. As the overlay's raycast filter it swallows every touch outside the holes and
// lets those inside through to the UI below. Authored on the overlay object of the HUD
// canvas (with a ShadowOverlay that draws it); tutorials switch it and add cutouts.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/IRaycastFilter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ToolsAndMechanics::Tutorial {

class ShadowingComplex : public engine::Component, public engine::ui::IRaycastFilter {
 public:
  engine::Ref<engine::ui::Image> templateCutout;       // what a cutout is cloned from
  engine::Ref<engine::ui::RectTransform> _rootCutouts;  // the parent of every cutout
  std::string circle;                                   // sprite of circular cutouts

  // The overlay is on exactly while its own object is active. Switching on discards the
  // cutouts of the previous use; switching off keeps them until then.
  bool IsShadowing() const;
  void SetShadowing(bool state);
  void ClearShadowing();
  void Cutout(const std::vector<engine::ui::Image*>& targets);
  void AddCutout(const std::vector<engine::ui::Image*>& targets);
  // A hole the size of the target's rectangle, showing its sprite; placed once.
  void AddCutout(engine::ui::Image* target);
  // A round hole as wide on screen as the object's bounds through its pivot, plus
  // extraOffset (canvas units); placed once.
  void AddCircularCutout(engine::Component* component, float extraOffset);
  const std::vector<engine::Ref<engine::ui::Image>>& ActiveCutouts() const { return _activeCutouts; }
  // Whether the cutout draws as a circle rather than a rectangle.
  bool IsCircular(const engine::ui::Image& cutout) const { return !circle.empty() && cutout.sprite == circle; }

  // Screen points are world positions on the overlay canvas.
  bool IsRaycastLocationValid(const glm::vec2& screenPoint) const override;

  static void Describe(engine::TypeInfo<ShadowingComplex>& t) {
    t.Base<engine::Component>();
    t.Field("templateCutout", &ShadowingComplex::templateCutout);
    t.Field("_rootCutouts", &ShadowingComplex::_rootCutouts);
    t.Field("circle", &ShadowingComplex::circle);
  }

 private:
  // A clone of the template under the root, or nullptr (warned once) when unauthored.
  engine::ui::Image* NewCutout();

  std::vector<engine::Ref<engine::ui::Image>> _activeCutouts;
  bool warned_ = false;
};

}  // namespace ToolsAndMechanics::Tutorial
