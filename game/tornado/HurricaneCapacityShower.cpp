/*
 * Drives one HUD counter from two sides: capacity events refresh its numbers, and the frame update
 * counts down to hiding it. An event with something carried cancels the countdown, while one with
 * nothing carried starts it anew. The counter has to exist before the subscription is made.
 */
#include "game/tornado/HurricaneCapacityShower.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/tornado/Hurricane.h"
#include "ui/hud/GamescreenUIController.h"

GALE_REGISTER_TYPE(HurricaneCapacityShower);

using ToolsAndMechanics::UI::GamescreenUIController;
using ToolsAndMechanics::UI::UICapacity;

void HurricaneCapacityShower::Start() {
  GamescreenUIController* hud = GamescreenUIController::Instance();
  if (hud == nullptr) {
    engine::Log::Warning("HurricaneCapacityShower on '{}' finds no GamescreenUIController: add one to the scene's "
                         "HUD canvas to show the capacity",
                         GetGameObject().Name());
    return;
  }
  Hurricane* hurricane = _hurricane.Get();
  if (hurricane == nullptr) {
    engine::Log::Warning("HurricaneCapacityShower on '{}' has no tornado: set _hurricane", GetGameObject().Name());
    return;
  }
  _ui = hud->AssignLinkable<UICapacity>(_templateUI.Get(), &GetTransform(), {0.0f, 1.0f, 0.0f});
  if (IsNull(_ui)) return;
  // Subscribed only once there is a counter; the direct update below then shows the numbers
  // reached before listening began.
  hurricane->onCapacityChange.AddListener(this, &HurricaneCapacityShower::UpdateUI);
  subscribedTo_ = hurricane;
  UpdateUI();
}

void HurricaneCapacityShower::OnDestroy() {
  // Uses the tornado that was joined, which stays right if _hurricane is reassigned; null when
  // Start gave up early or the tornado is gone.
  if (Hurricane* hurricane = subscribedTo_.Get())
    hurricane->onCapacityChange.RemoveListener(this, &HurricaneCapacityShower::UpdateUI);
  subscribedTo_.Reset();
}

void HurricaneCapacityShower::UpdateUI() {
  UICapacity* ui = _ui.Get();
  const Hurricane* hurricane = _hurricane.Get();
  if (ui == nullptr || hurricane == nullptr) return;
  // A counter still playing its hide is brought back too: left to finish, it shrank to
  // nothing over a tornado that had just caught something.
  if (!ui->IsShown()) ui->SetActiveState(true, {});
  ui->UpdateText(hurricane->CapacityUsed(), hurricane->CapacityMax());
  // What the tornado carries stays readable for as long as it carries it.
  if (hurricane->CapacityUsed() > 0) {
    DenyHide();
  } else {
    PrepareHide();
  }
}

bool HurricaneCapacityShower::IsShown() const {
  const UICapacity* ui = _ui.Get();
  return ui != nullptr && ui->IsShown();
}

void HurricaneCapacityShower::PrepareHide() {
  isHidable = true;
  // Each call starts the full time again, so repeated changes on an empty tornado keep the counter
  // up longer.
  timerHide = timeToHide;
}

void HurricaneCapacityShower::Update() {
  if (!isHidable) return;
  timerHide -= engine::Time::DeltaTime();
  // With timeToHide at 0 the counter goes at the next update.
  if (timerHide > 0.0f) return;
  // Cleared before hiding, so the hide is requested once per countdown.
  isHidable = false;
  if (UICapacity* ui = _ui.Get()) ui->SetActiveState(false, {});
}
