// The root of a piece of screen-space UI: fits its RectTransform to the screen, so every
// element's world position below it is a screen position in pixels (bottom-left origin).
// Authored on the HUD's root object; waking, it starts the UI's services (EventSystem,
// UiRenderer), which read it every frame.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine::ui {

class Graphic;

// Canvases draw in ascending sortingOrder (ties: the one enabled first), each in hierarchy
// pre-order, so the last drawn graphic is in front. The size in canvas units comes from the
// CanvasScaler on the same object.
class Canvas final : public Component {
 public:
  int sortingOrder = 0;  // higher draws later, in front

  // Screen pixels per canvas unit (from the CanvasScaler on this object, else 1).
  float ScaleFactor() const;
  // A canvas below another canvas is part of that one's drawing.
  bool IsRootCanvas() const;
  // Sizes and places the root rectangle for the current screen; nested canvases are left
  // to their parents. Cheap when nothing changed.
  void FitToScreen();
  // Enabled graphics on active objects below this canvas, in drawing order.
  void CollectGraphics(std::vector<Graphic*>& out) const;

  // Enabled root canvases in drawing order.
  static std::vector<Canvas*> RootCanvasesInDrawOrder();
  // Every graphic of every root canvas, back to front.
  static std::vector<Graphic*> GraphicsInDrawOrder();
  // Fits every enabled root canvas to the screen and writes authored anchored positions of
  // objects that have not woken yet (hidden windows), so their rectangles read right.
  static void FitAllToScreen();

  // Makes sure the UI's services run: the event system and the renderer.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Follows the screen even in frames without pointer input.
  void LateUpdate() override { FitToScreen(); }

  static void Describe(TypeInfo<Canvas>& t) {
    t.Base<Component>();
    t.Field("sortingOrder", &Canvas::sortingOrder);
  }

 private:
  static std::vector<Canvas*>& Enabled();
};

}  // namespace engine::ui
