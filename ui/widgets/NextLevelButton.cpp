/*
 * Turns one tap into one level advance: OnButtonClick checks and disables the button, then Advance
 * moves the progress, reports it and loads the level.
 */
#include "ui/widgets/NextLevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/analytics/EventSender.h"

GALE_REGISTER_TYPE(NextLevelButton);

void NextLevelButton::OnEnable() {
  AbstractButton::OnEnable();
  // Undoes the disabling done by the last tap; without it a window shown again would keep a dead
  // button.
  SetInteractable(true);
}

void NextLevelButton::OnButtonClick() {
  // A second tap before the next level has replaced the win window would skip a level.
  if (Button() != nullptr && !Button()->IsInteractable()) return;
  LevelManager* levels = _levelManager.Get();
  if (levels == nullptr) {
    engine::Log::Error("NextLevelButton on '{}' finds no LevelManager: add it to the scene's installer",
                       GetGameObject().Name());
    return;
  }
  SetInteractable(false);
  Advance(*levels);
}

// The index is read after PrepareForNextLevel, so the load gets the advanced level.
void NextLevelButton::Advance(LevelManager& levels) {
  levels.PrepareForNextLevel();
  const int number = levels.LastLevel().LevelIndex;
  AnalyticsInitializer::Events::EventSender::SendLevelCompletedEvent(levels.GetCurrentLevelNumberReadable(), "");
  levels.LoadLevel(number);
}
