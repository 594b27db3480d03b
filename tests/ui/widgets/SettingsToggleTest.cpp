// The settings window's switches: each tap writes the save at once, so what the player set
// is what a program starting later reads; and the game window's gear opens the authored
// window, whose back button returns to the game.
#include "ui/widgets/SettingsToggle.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/game/progression/ProgressFixture.h"
#include "ui/windows/WindowsController.h"

namespace {

// Checks the settings switches against what reaches the disk, and then the authored settings
// window as a whole. Make builds one switch with its button and text, and OnDisk drops the save in
// memory and loads it again, so a change that was not written would be lost. The authored tests
// load the start scene, tap buttons by name and ask the windows controller which window is
// current.
class SettingsToggleTest : public progress_test::ProgressTest {
 protected:
  struct Made {
    engine::ui::Button* button;
    SettingsToggle* toggle;
    engine::ui::Text* text;
  };
  static Made Make(GameSetting setting, bool withCaption = true) {
    engine::GameObject& go = engine::GameObject::Create("Toggle");
    auto& button = go.AddComponent<engine::ui::Button>();
    auto& text = go.AddComponent<engine::ui::Text>();
    auto& toggle = go.AddComponent<SettingsToggle>();
    toggle.setting = setting;
    // The text component is added in either case; leaving out only the link gives a switch that
    // has no caption to write to.
    if (withCaption) toggle.caption = &text;
    // Shown again, as a window brings its switches back, now that the fields are set.
    go.SetActive(false);
    go.SetActive(true);
    return {&button, &toggle, &text};
  }
  // The settings as a program starting now reads them from the file.
  static SaveGame::SettingsSave OnDisk() {
    // Unload has to come first, or Save() would hand back the copy in memory and prove nothing
    // about the file. The settings are returned by value, so the result stays valid after later
    // unloads.
    GameSaver::Unload();
    return GameSaver::Save().settings;
  }
};

TEST_F(SettingsToggleTest, EachTapFlipsItsOwnSettingAndTheSaveOnDiskAtOnce) {
  struct Case {
    GameSetting setting;
    SaveGame::SettingsSave afterOne;
  };
  // The two flags are sound, then vibration. Both begin as on, so one tap on the sound switch
  // gives off and on, and one on the vibration switch gives on and off: the other flag must stay
  // as it was.
  const std::vector<Case> cases = {{GameSetting::Sound, {false, true}}, {GameSetting::Vibration, {true, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.setting));
    // Puts the defaults back on disk before the switch is made, so the second case does not depend
    // on what the first one left.
    GameSaver::Save().settings = {};
    GameSaver::SaveChanged();
    Made m = Make(c.setting);
    Step();
    EXPECT_EQ(m.text->text, "ON");
    m.button->onClick.Invoke();
    EXPECT_EQ(m.text->text, "OFF");
    EXPECT_EQ(OnDisk(), c.afterOne) << "kept for the next run";
    // OnDisk has just reloaded the save, so this tap flips the value read from the file and brings
    // both flags back to on.
    m.button->onClick.Invoke();
    EXPECT_EQ(OnDisk(), SaveGame::SettingsSave{});
  }
}

TEST_F(SettingsToggleTest, TheCaptionShowsTheSavedStateWhenEnabledAndAMissingCaptionStillSwitches) {
  // Changed before the switch is made, so its caption has to come from the save and not from a
  // default.
  GameSaver::Save().settings.isSoundOn = false;
  Made m = Make(GameSetting::Sound);
  m.toggle->offText = "SOUND: OFF";
  // The caption was already drawn inside Make with the earlier text; hiding and showing the switch
  // draws it again with the new offText.
  m.toggle->GetGameObject().SetActive(false);
  m.toggle->GetGameObject().SetActive(true);
  Step();
  EXPECT_EQ(m.text->text, "SOUND: OFF");
  Made bare = Make(GameSetting::Vibration, false);
  Step();
  bare.button->onClick.Invoke();
  EXPECT_FALSE(OnDisk().isVibrationOn);
}

class AuthoredSettingsTest : public progress_test::ProgressTest {
 protected:
  AuthoredSettingsTest() { Engine().Service<engine::AssetDatabase>().SetRoot(engine::AssetDatabase::DefaultRoot()); }
  static engine::ui::Button* ButtonNamed(const std::string& name) {
    for (engine::ui::Button* b : engine::FindObjectsByType<engine::ui::Button>())
      if (b->GetGameObject().Name() == name) return b;
    return nullptr;
  }
  // Needs a loaded scene with a windows controller, as the instance is used without a null check.
  static std::string Current() {
    return ToolsAndMechanics::UserInterfaceManager::WindowsController::Instance()->CurrentWindowId();
  }
  // The default of 30 frames lets a window change finish before the current window is asked for.
  // The toggles change no window, so one frame is enough for them.
  void Tap(const std::string& name, int frames = 30) {
    engine::ui::Button* b = ButtonNamed(name);
    ASSERT_NE(b, nullptr) << name;
    b->onClick.Invoke();
    Step(frames);
  }
};

TEST_F(AuthoredSettingsTest, TheGearOpensTheSettingsWhoseTogglesSaveAndBackReturnsToTheGame) {
  ASSERT_TRUE(Scenes().LoadScene("scenes/Start.scene.json"));
  Step(5);
  Tap("StartGameButton");
  ASSERT_EQ(Current(), "Game");
  Tap("SettingsButton");
  ASSERT_EQ(Current(), "Settings");
  Tap("SoundToggle", 1);
  Tap("VibrationToggle", 1);
  // Looked up while the settings window is still open, because ButtonNamed finds only active
  // buttons.
  auto* sound = ButtonNamed("SoundToggle")->GetGameObject().GetComponent<SettingsToggle>();
  EXPECT_EQ(sound->caption->text, "SOUND: OFF");
  Tap("BackButton");
  EXPECT_EQ(Current(), "Game");
  // Both flags are off together, so the second toggle's write kept what the first had saved.
  EXPECT_EQ(SaveFile()["settings"], nlohmann::ordered_json::parse(R"({"isSoundOn":false,"isVibrationOn":false})"));
}

}  // namespace
