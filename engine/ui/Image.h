// A coloured rectangle, optionally textured with a sprite (a PNG under assets/), drawn
// whole or filled part-way (horizontally, vertically or radially, as progress bars and
// cooldown rings do). Authored on UI objects; the HUD's code sets its sprite, colour and
// fill amount; the UI renderer draws it.
#pragma once

#include <string>

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple = 0, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

// fillOrigin by method:
//   Horizontal: 0 left, 1 right.            Vertical: 0 bottom, 1 top.
//   Radial90:   0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner it turns about).
//   Radial180:  0 bottom, 1 left, 2 top, 3 right (the edge it turns about).
//   Radial360:  0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
class Image final : public Graphic {
 public:
  std::string sprite;  // PNG path under assets/; empty draws plain colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // 0–1
  bool fillClockwise = true;

  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float amount);

  void PopulateMesh(UiMesh& mesh) const override;
  UiTexture MainTexture() const override { return {sprite, nullptr}; }

  static void Describe(TypeInfo<Image>& t) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    t.Field("type", &Image::type);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillClockwise", &Image::fillClockwise);
  }

 private:
  void PopulateLinear(UiMesh& mesh, const UiRect& r, float amount) const;
  void PopulateRadial(UiMesh& mesh, const UiRect& r, float amount) const;
};

}  // namespace engine::ui
