// The tutorial base: completion lives in the save record (shared by tutorials with one id,
// written only when it changes), a completed tutorial hides itself and raises onComplete
// when activated, and an authored chain skips what an earlier run completed and stops at
// the first tutorial still to do.
#include "ui/tutorial/TutorialScript.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/progression/ProgressFixture.h"

namespace {

using ToolsAndMechanics::Tutorial::TutorialScript;

// Checks the tutorial base through three traces it leaves: the ids pushed by onComplete, the
// number of saves announced by OnSavedSave, and the save file itself. Make builds a tutorial on an
// inactive object and enables it once its fields are set; Chain links one tutorial's completion to
// the activation of the next. CompletedInAnEarlierRun has to come before Make, so that the
// tutorial meets the saved ids when it starts.
class TutorialScriptTest : public progress_test::ProgressTest {
 protected:
  TutorialScriptTest() {
    saves = GameSaver::OnSavedSave.Subscribe([this] { ++savesWritten; });
  }
  // OnSavedSave is static and its listener captures this fixture, so it has to be removed here; a
  // later save would otherwise call into a destroyed object.
  ~TutorialScriptTest() override { GameSaver::OnSavedSave.Remove(saves); }

  // The object stays inactive until the id, the flag, the visuals and the listener are in place,
  // so enabling it works on finished fields. The caption starts hidden, which lets a test tell
  // whether activation showed it.
  TutorialScript& Make(const std::string& id, bool selfActivating = false) {
    auto& go = engine::GameObject::Create(id);
    go.SetActive(false);
    auto& inner = engine::GameObject::Create(id + " caption");
    inner.GetTransform().SetParent(&go.GetTransform(), false);
    inner.SetActive(false);
    auto& t = go.AddComponent<TutorialScript>();
    t.id = id;
    t.isSelfActivating = selfActivating;
    t._innerThings = &inner;
    t.onComplete.runtime.Add(engine::Delegate<>::Lambda([this, id] { completed.push_back(id); }));
    go.SetActive(true);
    return t;
  }
  // Links by method name, as an authored event does: when the first tutorial raises onComplete,
  // ActivateMe is called on the second.
  static void Chain(TutorialScript& from, TutorialScript& to) {
    from.onComplete.calls.push_back({engine::Ref<engine::Object>(&to), "ActivateMe"});
  }
  // The order matters: SaveChanged writes the ids out, then Unload drops the copy in memory, so
  // the next Save() has to read them back as a new run would.
  static void CompletedInAnEarlierRun(const std::vector<std::string>& ids) {
    GameSaver::Save().completedTutorials = ids;
    GameSaver::SaveChanged();
    GameSaver::Unload();
  }

  std::vector<std::string> completed;
  int savesWritten = 0;

 private:
  engine::Delegate<> saves;
};

TEST_F(TutorialScriptTest, ASelfActivatingTutorialCompletedEarlierHidesBeforeTheFirstFrameAndCompletesOnce) {
  CompletedInAnEarlierRun({"TutorialMove"});
  TutorialScript& t = Make("TutorialMove", true);
  Step();
  EXPECT_FALSE(t.GetGameObject().ActiveSelf());
  EXPECT_FALSE(t._innerThings->ActiveSelf()) << "its visuals never show";
  EXPECT_EQ(completed, std::vector<std::string>{"TutorialMove"});
  // Further frames would reveal a second onComplete from a tutorial that is already hidden.
  Step(3);
  EXPECT_EQ(completed.size(), 1u);
  EXPECT_FALSE(t.IsRunning());
}

TEST_F(TutorialScriptTest, ActivationShowsItsVisualsAndCompletionIsSavedOnce) {
  TutorialScript& t = Make("TutorialGetUpgrade");
  EXPECT_TRUE(t.Activate());
  EXPECT_TRUE(t._innerThings->ActiveSelf());
  EXPECT_TRUE(t.IsRunning());
  // Taken after Activate, so the difference below counts only what Complete writes.
  const int before = savesWritten;
  t.Complete();
  EXPECT_EQ(savesWritten, before + 1);
  EXPECT_EQ(SaveFile()["completedTutorials"], nlohmann::json::array({"TutorialGetUpgrade"}));
  EXPECT_FALSE(t.GetGameObject().ActiveSelf());
  // Completing again writes nothing but still stops and tells the chain.
  t.GetGameObject().SetActive(true);
  t.Complete();
  EXPECT_EQ(savesWritten, before + 1);
  EXPECT_FALSE(t.GetGameObject().ActiveSelf());
  // Both calls to Complete raised onComplete, though only the first one wrote a save.
  EXPECT_EQ(completed.size(), 2u);
  EXPECT_FALSE(t.Activate()) << "a completed tutorial never runs again";
}

TEST_F(TutorialScriptTest, TwoTutorialsWithOneIdShareTheirCompletion) {
  TutorialScript& a = Make("Shared");
  TutorialScript& b = Make("Shared");
  a.Complete();
  EXPECT_TRUE(b.IsComplete());
  EXPECT_FALSE(b.Activate());
  // Completion belongs to the id and not to the object, so clearing it through one tutorial clears
  // it for the other.
  b.SetIsComplete(false);
  EXPECT_FALSE(a.IsComplete());
}

TEST_F(TutorialScriptTest, ClearingAFlagThatWasNeverSetWritesNothing) {
  TutorialScript& t = Make("Never");
  const int before = savesWritten;
  t.SetIsComplete(false);
  EXPECT_EQ(savesWritten, before);
  t.SetIsComplete(true);
  t.SetIsComplete(true);
  // Two calls but one write: the second finds the flag already set.
  EXPECT_EQ(savesWritten, before + 1);
  t.SetIsComplete(false);
  EXPECT_EQ(savesWritten, before + 2);
  EXPECT_TRUE(GameSaver::Save().completedTutorials.empty());
}

TEST_F(TutorialScriptTest, AnAuthoredChainSkipsWhatAnEarlierRunCompletedAndStopsAtTheFirstToDo) {
  // With A done, A starts itself, finds itself complete and raises onComplete, which activates B,
  // and B runs. With all three done the activation passes down the whole chain and none is left
  // running. With only B done, A still has to be played, so the chain stops there and B's earlier
  // completion plays no part.
  const struct {
    std::vector<std::string> done;
    std::vector<bool> running;  // of A, B, C after the first frame
  } cases[] = {
      {{}, {true, false, false}},
      {{"A"}, {false, true, false}},
      {{"A", "B"}, {false, false, true}},
      {{"A", "B", "C"}, {false, false, false}},
      {{"B"}, {true, false, false}},
  };
  for (const auto& c : cases) {
    CompletedInAnEarlierRun(c.done);
    // Only A starts by itself; B and C depend on the chain to activate them.
    TutorialScript& a = Make("A", true);
    TutorialScript& b = Make("B");
    TutorialScript& cc = Make("C");
    Chain(a, b);
    Chain(b, cc);
    Step();
    const std::vector<bool> running{a.IsRunning(), b.IsRunning(), cc.IsRunning()};
    EXPECT_EQ(running, c.running) << c.done.size() << " done before";
    // Cleared at once, because the next round makes new tutorials with the same ids and must not
    // share the scene with these.
    for (TutorialScript* t : {&a, &b, &cc}) engine::DestroyImmediate(t->GetGameObject());
    completed.clear();
  }
}

}  // namespace
