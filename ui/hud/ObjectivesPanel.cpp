#include "ui/hud/ObjectivesPanel.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/objectives/BuildingSite.h"
#include "game/zones/TrashZone.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UI::ObjectivesPanel);

namespace ToolsAndMechanics::UI {

void ObjectivesPanel::Start() {
  if (IsNull(_text)) _text = GetGameObject().GetComponent<engine::ui::Text>();
  redraw_ = engine::Delegate<>::Bind(this, &ObjectivesPanel::Redraw);
  // Sites switched on later (the cottage after the house) count from the start.
  engine::Engine& e = engine::Engine::Get();
  for (TrashZone* zone : e.FindObjectsByType<TrashZone>(true)) {
    trash_.emplace_back(zone);
    zone->SetOnComplete(zone->OnComplete() + redraw_);
  }
  for (BuildingSite* site : e.FindObjectsByType<BuildingSite>(true)) {
    sites_.emplace_back(site);
    site->SetOnComplete(site->OnComplete() + redraw_);
  }
  Redraw();
}

void ObjectivesPanel::OnDestroy() {
  for (const auto& ref : trash_)
    if (TrashZone* zone = ref.Get()) zone->SetOnComplete(zone->OnComplete() - redraw_);
  for (const auto& ref : sites_)
    if (BuildingSite* site = ref.Get()) site->SetOnComplete(site->OnComplete() - redraw_);
}

std::string ObjectivesPanel::Line() const {
  int trashDone = 0;
  int sitesDone = 0;
  for (const auto& ref : trash_)
    if (const TrashZone* zone = ref.Get(); zone != nullptr && zone->IsCompleted()) ++trashDone;
  for (const auto& ref : sites_)
    if (const BuildingSite* site = ref.Get(); site != nullptr && site->IsComplete()) ++sitesDone;
  return fmt::format("Trash {}/{} \u00b7 Buildings {}/{}", trashDone, trash_.size(), sitesDone, sites_.size());
}

void ObjectivesPanel::Redraw() {
  if (engine::ui::Text* text = _text.Get()) text->SetText(Line());
}

}  // namespace ToolsAndMechanics::UI
