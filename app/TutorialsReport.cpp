/*
 * Joins the finished tutorials' ids from the save with the running tutorial found among the live
 * objects.
 */
#include "TutorialsReport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "save/GameSaver.h"
#include "ui/tutorial/TutorialScript.h"

namespace app {

void TutorialsReport::Fill(nlohmann::json& report) {
  using ToolsAndMechanics::Tutorial::TutorialScript;
  // Stays null when none is running, so the key is there either way.
  nlohmann::json running = nullptr;
  for (const TutorialScript* tutorial : engine::FindObjectsByType<TutorialScript>(false)) {
    if (!tutorial->IsRunning()) continue;
    running = {{"id", tutorial->ID()}, {"caption", tutorial->Caption()}};
    break;
  }
  report["tutorials"] = {{"completed", GameSaver::Save().completedTutorials}, {"running", running}};
}

}  // namespace app
