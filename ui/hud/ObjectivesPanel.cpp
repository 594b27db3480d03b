/*
 * Builds a one-line summary of level progress and rewrites it when something in it changes. Start
 * reads the victory conditions, collects the zones and sites that count and adds one redraw
 * callback to each; OnDestroy takes the same callback off again. Gold has no such callback here:
 * Update compares the amount to show with the one last drawn.
 */
#include "ui/hud/ObjectivesPanel.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include <algorithm>
#include <memory>
#include <unordered_set>

#include "game/economy/GameResourceData.h"
#include "game/economy/PlayerResourcesManager.h"
#include "game/objectives/BuildingSite.h"
#include "game/objectives/VictoryConditionCompleteAll.h"
#include "game/objectives/VictoryConditionResource.h"
#include "game/objectives/VictoryListener.h"
#include "game/zones/TrashZone.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UI::ObjectivesPanel);

namespace ToolsAndMechanics::UI {

void ObjectivesPanel::Start() {
  if (IsNull(_text)) _text = GetGameObject().GetComponent<engine::ui::Text>();
  redraw_ = engine::Delegate<>::Bind(this, &ObjectivesPanel::Redraw);
  // Sites switched on later (the cottage after the house) count from the start.
  engine::Engine& e = engine::Engine::Get();
  // Holds ICompletable addresses for the length of Start; zones and sites are converted to the
  // same base pointer before the lookup, so the addresses compare equal.
  std::unordered_set<const ICompletable*> wanted;
  for (VictoryListener* listener : e.FindObjectsByType<VictoryListener>(true))
    for (const auto& condition : listener->conditions) {
      if (const auto all = std::dynamic_pointer_cast<VictoryConditionCompleteAll>(condition))
        for (const auto& objective : all->subobjectives)
          if (const ICompletable* o = objective.Get()) wanted.insert(o);
      if (const auto gold = std::dynamic_pointer_cast<VictoryConditionResource>(condition))
        if (const GameResourceData* data = gold->_resourceData.Get()) {
          goldId_ = data->ID();
          goldWanted_ = gold->_wantedAmount;
        }
    }
  // With no objectives listed by the victory conditions, every zone and site found counts.
  const auto counts = [&](const ICompletable* objective) { return wanted.empty() || wanted.count(objective) > 0; };
  for (TrashZone* zone : e.FindObjectsByType<TrashZone>(true)) {
    if (!counts(zone)) continue;
    trash_.emplace_back(zone);
    // Added to the zone's existing callback, not put in its place, so what was already bound still
    // runs.
    zone->SetOnComplete(zone->OnComplete() + redraw_);
  }
  for (BuildingSite* site : e.FindObjectsByType<BuildingSite>(true)) {
    if (!counts(site)) continue;
    sites_.emplace_back(site);
    site->SetOnComplete(site->OnComplete() + redraw_);
  }
  // Line prints goldShown_, so it must be set before the first Redraw.
  goldShown_ = GoldShown();
  Redraw();
}

int ObjectivesPanel::GoldShown() {
  if (goldWanted_ < 0) return -1;
  if (IsNull(resources_)) resources_ = engine::FindFirstObjectByType<PlayerResourcesManager>();
  const PlayerResourcesManager* resources = resources_.Get();
  const int have = resources != nullptr ? resources->GetValuePers(goldId_) : 0;
  // Held between 0 and the amount wanted. For 150 wanted, 40 shows 40 and 200 shows 150; once
  // goldReached_ is set, dropping to 20 still shows 150.
  return goldReached_ || have >= goldWanted_ ? goldWanted_ : std::max(have, 0);
}

// The gold changes with every coin; looking each frame is cheaper than a subscription that
// would have to follow the resource manager from level to level.
void ObjectivesPanel::Update() {
  if (goldWanted_ < 0) return;
  const int shown = GoldShown();
  // Latched before the early return below: gold that was already enough in Start leaves shown
  // equal to goldShown_, and the latch would otherwise be missed.
  goldReached_ = goldReached_ || shown >= goldWanted_;
  if (shown == goldShown_) return;
  goldShown_ = shown;
  Redraw();
}

void ObjectivesPanel::OnDestroy() {
  // Zones and sites may outlive the panel, and redraw_ is bound to this object. A reference that
  // no longer resolves is skipped.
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
  std::string line =
      fmt::format("Trash {}/{} \u00b7 Buildings {}/{}", trashDone, trash_.size(), sitesDone, sites_.size());
  // A negative goldWanted_ means that no condition asks for a resource, and the gold part is left
  // out.
  if (goldWanted_ >= 0) line += fmt::format(" \u00b7 Gold {}/{}", goldShown_, goldWanted_);
  return line;
}

void ObjectivesPanel::Redraw() {
  if (engine::ui::Text* text = _text.Get()) text->SetText(Line());
}

}  // namespace ToolsAndMechanics::UI
