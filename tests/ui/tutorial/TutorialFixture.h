// What the tutorials look for, added to a capture world (the building-site world or the
// gold-road world): the objective pointer under the tornado (inactive, as authored), a
// caption label, and a helper that makes a tutorial for the test to activate. The
// warnings the tutorials log are counted from the log capture.
#pragma once

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/objectives/SiteFixture.h"
#include "game/tornado/ObjectivePointer.h"
#include "game/villagers/BeachFixture.h"
#include "ui/tutorial/TutorialScript.h"

namespace tutorialtest {

template <class World>
class TutorialTestOn : public World {
 protected:
  TutorialTestOn() {
    auto& arrow = engine::GameObject::Create("ObjectivePointer");
    arrow.GetTransform().SetParent(&this->hurricane->GetTransform(), false);
    auto& mask = engine::GameObject::Create("Mask");
    mask.GetTransform().SetParent(&arrow.GetTransform(), false);
    mask.GetTransform().SetLocalScale({1, 1, 6});
    pointer = &arrow.AddComponent<ObjectivePointer>();
    pointer->_maskTR = &mask.GetTransform();
    arrow.SetActive(false);
    caption = &engine::GameObject::Create("Caption").AddComponent<engine::ui::Text>();
  }

  // Awake with the caption set and its completions counted; not yet activated.
  template <class T>
  T& MakeTutorial() {
    auto& go = engine::GameObject::Create("Tutorial");
    go.SetActive(false);
    T& t = go.template AddComponent<T>();
    if constexpr (requires { t._text; }) t._text = caption;
    t.onComplete.runtime.Add(engine::Delegate<>::Lambda([this] { ++completions; }));
    go.SetActive(true);
    return t;
  }

  std::string Caption() const { return caption->GetText(); }
  bool PointerShown() const { return pointer->GetGameObject().ActiveSelf(); }
  const engine::Transform* PointedAt() const { return pointer->Target().Get(); }
  int Warnings(const std::string& containing) const {
    int n = 0;
    for (const auto& line : this->log.Lines())
      if (line.level == engine::LogLevel::Warning && line.text.find(containing) != std::string::npos) ++n;
    return n;
  }
  static bool Saved(const std::string& id) {
    const auto& done = GameSaver::Save().completedTutorials;
    return std::find(done.begin(), done.end(), id) != done.end();
  }

  ObjectivePointer* pointer = nullptr;
  engine::ui::Text* caption = nullptr;
  int completions = 0;
};

using TutorialTest = TutorialTestOn<sitetest::SiteTest>;
using GoldRoadTutorialTest = TutorialTestOn<beachtest::BeachTest>;

}  // namespace tutorialtest
