// Base of the scripted tutorials: an id under which completion is kept in the save
// record, an optional self-activation before the first frame, the tutorial's own visuals
// shown on activation, and an authored completion callback list through which level
// scenes chain tutorials (the previous one's onComplete calls the next one's ActivateMe).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Ref.h"
#include "engine/scene/CallbackList.h"
#include "engine/scene/TypeRegistry.h"

namespace ToolsAndMechanics::Tutorial {

class TutorialScript : public engine::Component {
 public:
  std::string id;                          // key in the save record's completedTutorials
  bool isSelfActivating = false;           // activates itself before the first frame
  engine::Ref<engine::GameObject> _innerThings;  // caption panel and the like; optional
  engine::CallbackList onComplete;         // on completion, and on activation once complete

  const std::string& ID() const { return id; }
  // Started and not yet stopped (reports; a completed tutorial is never running).
  bool IsRunning() const { return running_; }
  // What the tutorial tells the player now; empty when it shows no caption.
  virtual std::string Caption() const { return {}; }
  // Read from and written through to the save record, never held here.
  bool IsComplete() const;
  void SetIsComplete(bool complete);

  // Starts the tutorial; false when it was complete already (it then hides and raises
  // onComplete, so a chain skips it). Overrides call this first and start their first
  // step only on true.
  virtual bool Activate();
  // For authored callbacks, which take no result.
  void ActivateMe() { Activate(); }
  // Stops the tutorial and hides its object. Overrides undo their own listeners first.
  virtual void Deactivate();
  // Marks the tutorial done, stops it and raises onComplete.
  virtual void Complete();
  void Start() override;

  static void Describe(engine::TypeInfo<TutorialScript>& t) {
    t.Base<engine::Component>();
    t.Field("id", &TutorialScript::id);
    t.Field("isSelfActivating", &TutorialScript::isSelfActivating);
    t.Field("_innerThings", &TutorialScript::_innerThings);
    t.Field("onComplete", &TutorialScript::onComplete);
    t.Method<&TutorialScript::ActivateMe>("ActivateMe");
    t.Method<&TutorialScript::Complete>("Complete");
  }

 protected:
  // The window in front: the game's own (the HUD the player steers with), another one (the
  // start, settings or win window, which a tutorial's captions and hands must not cover),
  // or none in a scene without windows.
  enum class Front { Game, Other, None };
  static Front FrontWindow();

 private:
  bool running_ = false;
 private:
  // Lets what looks for these every frame (the autopilot) walk them instead of the scenes.
  engine::InstanceList<TutorialScript>::Member listed_{this};
};

}  // namespace ToolsAndMechanics::Tutorial
