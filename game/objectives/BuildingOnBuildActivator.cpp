/*
 * Waits for one building site to complete, then switches the listed objects on. Init binds OnBuilt
 * to the site's completion callback, and OnBuilt unbinds itself before calling ActivateThings, so
 * a site that completes again does not trigger it twice. ActivateThings is also registered by name
 * and can run on its own.
 */
#include "game/objectives/BuildingOnBuildActivator.h"

#include "engine/core/Log.h"
#include "game/objectives/BuildingSite.h"

GALE_REGISTER_TYPE(BuildingOnBuildActivator);

void BuildingOnBuildActivator::Describe(engine::TypeInfo<BuildingOnBuildActivator>& t) {
  t.Base<engine::Component>();
  t.Field("toActivate", &BuildingOnBuildActivator::toActivate);
  t.Field("_site", &BuildingOnBuildActivator::_site);
  t.InjectMethod<&BuildingOnBuildActivator::Init>();
  t.Method<&BuildingOnBuildActivator::ActivateThings>("ActivateThings");
}

void BuildingOnBuildActivator::Init() {
  if (subscribed_) return;
  BuildingSite* site = _site.Get();
  if (site == nullptr) {
    engine::Log::Warning("BuildingOnBuildActivator on '{}' has no site: set _site to a BuildingSite",
                         GetGameObject().Name());
    return;
  }
  // Stays set after the site is built, so a repeated Init does not subscribe again. A missing site
  // returns before this, which lets a later Init still subscribe.
  subscribed_ = true;
  site->onBuildingComplete += ICompletable::Callback::Bind(this, &BuildingOnBuildActivator::OnBuilt);
}

void BuildingOnBuildActivator::OnBuilt() {
  if (BuildingSite* site = _site.Get())
    site->onBuildingComplete -= ICompletable::Callback::Bind(this, &BuildingOnBuildActivator::OnBuilt);
  ActivateThings();
}

void BuildingOnBuildActivator::ActivateThings() {
  for (const engine::Ref<engine::GameObject>& ref : toActivate)
    if (engine::GameObject* target = ref.Get()) target->SetActive(true);
}

void BuildingOnBuildActivator::Reset() { _site = GetComponent<BuildingSite>(); }
