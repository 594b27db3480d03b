// A source that hands pickables to the tornado one at a time (the pickable zones and the
// fish zone). The tornado keeps the sources draining into it; each source chooses what
// goes next with FindPickable and forgets it with GrabPickable once handed over.
#pragma once

class IPickable;

class IPickableSource {
 public:
  virtual ~IPickableSource() = default;
  // The pickable to hand over next; nullptr when none is ready.
  virtual IPickable* FindPickable() = 0;
  // The pickable has been handed over: forget it.
  virtual void GrabPickable(IPickable* pickable) = 0;
  // Nothing is left to hand over.
  virtual bool IsExhausted() const = 0;
};
