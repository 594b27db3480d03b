// The interfaces by which UI components take pointer events from the EventSystem: a
// component implements the ones it needs next to engine::Component; the event system
// calls them on the nearest object at or above the hit graphic that has an enabled one.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// The sequence for one pointer:
//   press:   OnPointerDown on the object under the pointer
//   release: OnPointerUp on the object that took the press (wherever the pointer is now),
//            then OnPointerClick if the pointer is released over the same click handler
//   drag:    OnBeginDrag once the pointer moved past the drag threshold, OnDrag for every
//            move after that, OnEndDrag on release
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine::ui
