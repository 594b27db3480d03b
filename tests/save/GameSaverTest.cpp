// The game's save manager on real files: first use, restarts, scrambling by build kind,
// unreadable and unwritable saves, profiles, deleting saves, pictures and editor overrides.
#include "save/GameSaver.h"

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/LoadContext.h"
#include "save/SaveScriptable.h"
#include "tests/save/SaveDirFixture.h"

namespace {

namespace fs = std::filesystem;
using Quillon::GameSaver::GameSaverSettings;
using Quillon::GameSaver::JsonSaver;

// Counts the raises of one event for the life of the counter.
class Counter {
 public:
  // The listener captures this, so a counter must stay where it was built; a copy or a move would
  // leave the event calling the old address. count is declared before listener_, so it is already
  // zero when the subscription starts.
  explicit Counter(engine::Event<>& e) : event_(e), listener_(e.Subscribe([this] { ++count; })) {}
  // Without the removal, an event that outlives the counter would go on calling into a destroyed
  // object.
  ~Counter() { event_.Remove(listener_); }
  int count = 0;

 private:
  engine::Event<>& event_;
  engine::Event<>::Listener listener_;
};

// Reads record text without going through GameSaver, so a test can judge what is on disk apart
// from the loading code it checks. Malformed text throws and fails the test.
SaveGame Parse(const std::string& text) {
  SaveGame s;
  from_json(nlohmann::ordered_json::parse(text), s);
  return s;
}

class GameSaverTest : public save_test::SaveDirTest {
 protected:
  // Files next to the save whose names start with prefix.
  std::vector<fs::path> FilesStartingWith(const std::string& prefix) const {
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test.
    // No match gives an empty list.
    std::vector<fs::path> found;
    for (const auto& name : FileNames(SaveDir()))
      if (name.rfind(prefix, 0) == 0) found.push_back(SaveDir() / name);
    return found;
  }
};

TEST_F(GameSaverTest, FirstUseCreatesAFreshRecordAndWritesItAtOnce) {
  // Both counters must exist before the first Save() call, because that call does the loading and
  // raises the event.
  Counter loaded(GameSaver::OnLoadedSave);
  Counter saved(GameSaver::OnSavedSave);
  SaveGame& save = GameSaver::Save();
  EXPECT_EQ(save, SaveGame{});
  EXPECT_EQ(ReadFile(SavePath()), save_test::kFreshRecord);
  // The same address, together with a single load event below, shows that later calls return the
  // cached record and do not load again.
  EXPECT_EQ(&GameSaver::Save(), &save);
  EXPECT_EQ(loaded.count, 1);
  EXPECT_EQ(saved.count, 0);  // the first write raises no saving events
}

TEST_F(GameSaverTest, ProgressSurvivesARestart) {
  SaveGame& save = GameSaver::Save();
  save.resources["Gold"] = 40;
  save.completedTutorials.push_back("Move");
  save.settings.isSoundOn = false;
  save.LevelData = {3, {"House_2"}};
  Counter saved(GameSaver::OnSavedSave);
  EXPECT_TRUE(GameSaver::SaveChanged());
  EXPECT_EQ(saved.count, 1);
  // A copy, not a second reference: Unload comes next, and the comparison must not depend on the
  // record it drops.
  const SaveGame before = save;

  GameSaver::Unload();
  EXPECT_EQ(GameSaver::Save(), before);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameSaverTest, ReleaseBuildsScrambleAndReadBackNonAsciiIdentifiers) {
  GameSaver::SetDevelopmentBuildOverride(false);
  const std::vector<std::pair<std::string, int>> resources = {{"Gold", 1}, {"Золото", 2}, {"金", 3}, {"🪙", 4}};
  // Each SetResourceValue also writes the file, which is why the disk can be read below without a
  // call to SaveChanged.
  for (const auto& [id, value] : resources) GameSaver::Save().SetResourceValue(id, value);

  const std::string onDisk = ReadFile(SavePath());
  EXPECT_EQ(onDisk.find("Gold"), std::string::npos);
  // Scrambling is an XOR, so running the same function with the same key a second time gives the
  // plain text back.
  const SaveGame descrambled = Parse(JsonSaver::EncryptOrDecrypt(onDisk, GameSaverSettings::kDefaultEncryptionKey));
  EXPECT_EQ(descrambled, GameSaver::Save());

  GameSaver::Unload();
  // Copied into a list so that the comparison covers order too: the identifiers must come back in
  // the order they were first set, not merely with the right values.
  std::vector<std::pair<std::string, int>> back(GameSaver::Save().resources.begin(), GameSaver::Save().resources.end());
  EXPECT_EQ(back, resources);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameSaverTest, BuildKindChoosesWhetherFilesAreScrambled) {
  struct Case {
    bool development;
    std::int32_t key;
  };
  // The defaults scramble in release only: a development build writes plain files even
  // though scrambling in release is on.
  for (const Case c : {Case{true, 0}, Case{false, GameSaverSettings::kDefaultEncryptionKey}}) {
    SCOPED_TRACE(c.development);
    GameSaver::SetDevelopmentBuildOverride(c.development);
    // Key 0 stands for plain files, so the expected key alone tells which form the file must have.
    EXPECT_EQ(GameSaver::GetEncryptionKeyWithCurrentSettings(), c.key);
    // The cached record and its file both have to go, otherwise Save() would not write a new file
    // under the build kind just chosen.
    GameSaver::Unload();
    fs::remove_all(SaveDir());
    GameSaver::Save();
    // Compares two truths: the file must equal the plain fresh record when the key is 0, and must
    // differ from it otherwise.
    EXPECT_EQ(ReadFile(SavePath()) == save_test::kFreshRecord, c.key == 0);
  }
}

TEST_F(GameSaverTest, UnreadableSaveIsKeptAsideAndAFreshRecordTakesItsPlace) {
  struct Case {
    const char* name;
    std::string fileText;
    bool scrambleFile;
  };
  const Case cases[] = {
      {"not JSON", "{\"resources\":", false},
      {"not a record", R"({"LevelData":{"LevelIndex":"three"}})", false},
      {"scrambled under a key while plain files are read", save_test::kFreshRecord, true},
      {"not UTF-8", "\xff\xfe", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no cached record, no files and an empty log, so the counts of exactly
    // one kept copy and one error belong to this case alone.
    GameSaver::Unload();
    fs::remove_all(SaveDir());
    log.Clear();
    // 0x2A7 is applied to an otherwise good record, so the mismatch between scrambled text and a
    // plain reader is the only thing wrong with it.
    const std::string text = c.scrambleFile ? JsonSaver::EncryptOrDecrypt(c.fileText, 0x2A7) : c.fileText;
    WriteFile(SavePath(), text);

    EXPECT_EQ(GameSaver::Save(), SaveGame{});
    EXPECT_EQ(ReadFile(SavePath()), save_test::kFreshRecord);
    const auto kept = FilesStartingWith("SData.json.corrupt-");
    ASSERT_EQ(kept.size(), 1u);
    // The copy must hold the original bytes, including those that are not UTF-8, so that nothing
    // of the player's file is lost.
    EXPECT_EQ(ReadFile(kept[0]), text);

    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    const std::string& e = errors[0];
    // The message is checked from both ends. The reason in the brackets comes from whatever failed
    // and differs by case, so it is left out of the comparison.
    EXPECT_EQ(e.rfind("Decryption of json save failed: " + SavePath().string() + " could not be read (", 0), 0u) << e;
    const std::string tail = "). The unreadable file is kept as " + kept[0].string() + "; a fresh record takes its place.";
    // Needed before the subtraction below: for a shorter message the unsigned difference would
    // wrap round and substr would throw.
    ASSERT_GE(e.size(), tail.size());
    EXPECT_EQ(e.substr(e.size() - tail.size()), tail);
  }
}

TEST_F(GameSaverTest, ASaveThatDoesNotLoadWholeIsKeptAsideBeforeAnythingIsWrittenOverIt) {
  // Nearly every part of this record differs from a default one, so an expected result shows
  // exactly which part was lost and which parts were carried over.
  SaveGame progress;
  progress.resources["Gold"] = 250;
  progress.resources["Force"] = 2;
  progress.completedTutorials = {"TutorialMove"};
  progress.LevelData = {3, {"House_1"}};
  nlohmann::ordered_json whole;
  to_json(whole, progress);
  // Works on a copy, so each case differs from the whole record by its own edit only.
  const auto edited = [&](const std::function<void(nlohmann::ordered_json&)>& edit) {
    nlohmann::ordered_json j = whole;
    edit(j);
    return j.dump();
  };
  // Replaces the first quoted occurrence of the name; the 2 added to the length covers the two
  // quotes. The name has to be present, since replace throws when find reports npos.
  const auto renamed = [&](const std::string& from, const std::string& to) {
    std::string text = whole.dump();
    text.replace(text.find("\"" + from + "\""), from.size() + 2, "\"" + to + "\"");
    return text;
  };
  // The expected results of a part load: the member that could not be read falls back to its
  // default while the others keep their values. A missing settings flag needs no record of its
  // own, because progress leaves the settings at their defaults.
  SaveGame noLevel = progress;
  noLevel.LevelData = {};
  SaveGame noResources = progress;
  noResources.resources.clear();
  SaveGame noTutorials = progress;
  noTutorials.completedTutorials.clear();

  struct Case {
    const char* name;
    std::string fileText;
    bool releaseBuild;
    // What the game goes on with; none when the file is refused whole.
    std::optional<SaveGame> record;
    const char* said;
  };
  const Case cases[] = {
      {"a required member missing", edited([](auto& j) { j.erase("LevelData"); }), false, noLevel,
       "missing member $.LevelData"},
      {"a nested member missing", edited([](auto& j) { j["settings"].erase("isVibrationOn"); }), false, progress,
       "missing member $.settings.isVibrationOn"},
      {"an unknown member", edited([](auto& j) { j["bonus"] = 5; }), false, progress, "unknown member $.bonus"},
      {"a member renamed by one byte", renamed("resources", "resourcez"), false, noResources,
       "unknown member $.resourcez, missing member $.resources"},
      {"a nested member renamed by one byte", renamed("completedTutorials", "completedTutorialz"), false, noTutorials,
       "unknown member $.completedTutorialz"},
      {"a member of the wrong kind", edited([](auto& j) { j["LevelData"]["LevelIndex"] = "3"; }), false,
       std::nullopt, "could not be read"},
      {"a release build's save read by a development build",
       JsonSaver::EncryptOrDecrypt(whole.dump(), GameSaverSettings::kDefaultEncryptionKey), false, std::nullopt,
       "could not be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameSaver::Unload();
    GameSaver::SetDevelopmentBuildOverride(!c.releaseBuild);
    fs::remove_all(SaveDir());
    log.Clear();
    WriteFile(SavePath(), c.fileText);

    // Taken by value, so the SetResourceValue call at the end of the loop cannot change what was
    // loaded.
    const SaveGame loaded = GameSaver::Save();
    // Two outcomes are told apart. A file that parses but has missing or unknown members yields
    // what could be read, and is not rewritten by loading. A file that is refused whole yields a
    // fresh record. Both leave one copy and one error.
    if (c.record) {
      EXPECT_EQ(loaded, *c.record);
      EXPECT_EQ(ReadFile(SavePath()), c.fileText);  // nothing written yet
    } else {
      EXPECT_EQ(loaded, SaveGame{});
    }
    const auto kept = FilesStartingWith("SData.json.corrupt-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(kept[0]), c.fileText);
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The single error has to name both the cause and the place of the copy, since the log is
    // where someone would learn how to get the progress back.
    EXPECT_NE(errors[0].find(c.said), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(kept[0].string()), std::string::npos) << errors[0];

    // The first change writes the record as it stands; the kept copy stays.
    GameSaver::Save().SetResourceValue("Gold", 1);
    // By now the save file itself may have been rewritten, so the old content is looked for in the
    // copy. The count below shows that a write does not set aside a second one.
    EXPECT_EQ(ReadFile(kept[0]), c.fileText);
    EXPECT_EQ(FilesStartingWith("SData.json.corrupt-").size(), 1u);
  }
}

TEST_F(GameSaverTest, AWholeSaveOfEitherBuildLoadsWithoutACopy) {
  SaveGame progress;
  progress.resources["Gold"] = 9;
  nlohmann::ordered_json whole;
  to_json(whole, progress);
  // The map's editor bookkeeping carries nothing of its own: a file without it is whole.
  nlohmann::ordered_json bare = whole;
  for (const char* member : {"reorderableList", "reqReferences", "isExpanded", "_keyValues"})
    bare["resources"].erase(member);
  // The three runs are a development build with the full text, a release build with the same plain
  // text, and a development build with the reduced text. Each must give an equal record with no
  // copy and no error.
  for (const auto& [release, text] : {std::pair{false, whole.dump()}, std::pair{true, whole.dump()},
                                      std::pair{false, bare.dump()}}) {
    SCOPED_TRACE(text);
    GameSaver::Unload();
    GameSaver::SetDevelopmentBuildOverride(!release);
    fs::remove_all(SaveDir());
    WriteFile(SavePath(), text);
    EXPECT_EQ(GameSaver::Save(), progress);
    EXPECT_TRUE(FilesStartingWith("SData.json.corrupt-").empty());
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
  }
}

TEST_F(GameSaverTest, ASaveNestedTooDeeplyIsKeptAsideLikeAnyUnreadableOne) {
  // The brackets balance, so the text is well-formed JSON and its depth, far past the bound of
  // 128, is the only ground for refusing it.
  const std::string deep = std::string(150000, '[') + std::string(150000, ']');
  // Deep inside a member the record reads, and inside one it would ignore.
  for (const std::string& text : {R"({"completedTutorials":)" + deep + "}", R"({"junk":)" + deep + "}"}) {
    GameSaver::Unload();
    fs::remove_all(SaveDir());
    log.Clear();
    WriteFile(SavePath(), text);
    EXPECT_EQ(GameSaver::Save(), SaveGame{});
    EXPECT_EQ(ReadFile(SavePath()), save_test::kFreshRecord);
    EXPECT_EQ(FilesStartingWith("SData.json.corrupt-").size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "expected JSON nested at most 128 levels deep"));
  }
}

// Each case puts something other than a regular file at the save path. Opening it could wait
// forever for a pipe's writer or read an endless device, so Save() has to judge the kind first,
// move the thing aside and write a fresh record in its place.
TEST_F(GameSaverTest, WhatIsNotAFileAtTheSavePathIsKeptAsideAndNeverOpened) {
  struct Case {
    const char* name;
    std::function<void()> make;
    // The checks use symlink_status or read_symlink, which look at the entry itself. Following a
    // link would describe its target and could not show that the link was moved.
    std::function<bool(const fs::path&)> isKept;
    const char* said;
  };
  const Case cases[] = {
      {"directory", [&] { fs::create_directories(SavePath() / "inside"); },
       [](const fs::path& p) { return fs::is_directory(fs::symlink_status(p)); }, "is a directory"},
      {"named pipe", [&] { ASSERT_EQ(::mkfifo(SavePath().c_str(), 0644), 0); },
       [](const fs::path& p) { return fs::is_fifo(fs::symlink_status(p)); }, "is a named pipe"},
      {"link to a device", [&] { fs::create_symlink("/dev/zero", SavePath()); },
       [](const fs::path& p) { return fs::read_symlink(p) == "/dev/zero"; }, "is a link to a device"},
      {"link loop", [&] { fs::create_symlink(SavePath().filename(), SavePath()); },
       [](const fs::path& p) { return fs::is_symlink(fs::symlink_status(p)); }, "is a link that cannot be followed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameSaver::Unload();
    fs::remove_all(SaveDir());
    // The folder was removed just above, and neither mkfifo nor create_symlink makes missing
    // parents.
    fs::create_directories(SaveDir());
    log.Clear();
    c.make();

    EXPECT_EQ(GameSaver::Save(), SaveGame{});
    // For the link cases this also shows that the record went into a new file at the path and was
    // not written through the link.
    EXPECT_EQ(ReadFile(SavePath()), save_test::kFreshRecord);
    const auto kept = FilesStartingWith("SData.json.corrupt-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(c.isKept(kept[0]));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.said));
  }
}

TEST_F(GameSaverTest, AReleaseBuildReadsAPlainRecordAndWritesItBackScrambled) {
  // A development build's save, copied to where a release build looks for it.
  SaveGame progress;
  progress.resources["Gold"] = 250;
  progress.LevelData = {4, {"House_1"}};
  nlohmann::ordered_json plain;
  to_json(plain, progress);
  WriteFile(SavePath(), plain.dump());

  GameSaver::SetDevelopmentBuildOverride(false);
  // Under a release build the expected form is scrambled, yet plain text is accepted as it is: no
  // copy is set aside and no error is logged.
  EXPECT_EQ(GameSaver::Save(), progress);
  EXPECT_TRUE(FilesStartingWith("SData.json.corrupt-").empty());
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());

  // The plain file is turned into a scrambled one by the first change, since that write uses the
  // key of the running build.
  GameSaver::Save().SetResourceValue("Gold", 260);
  const std::string onDisk = ReadFile(SavePath());
  EXPECT_EQ(onDisk.find("Gold"), std::string::npos);
  EXPECT_EQ(Parse(JsonSaver::EncryptOrDecrypt(onDisk, GameSaverSettings::kDefaultEncryptionKey)).resources.at("Gold"),
            260);
}

TEST_F(GameSaverTest, FirstUseRemovesUnfinishedWritesOfEndedRunsAndNothingElse) {
  // Leaves a real save on disk first, so the later load shows that the clean-up spared it. Unload
  // is needed because the clean-up belongs to the first use.
  GameSaver::Save().SetResourceValue("Gold", 7);
  GameSaver::Unload();
  // 999999999 is past any process id; the parent of this test is running.
  const std::vector<std::string> stale = {"SData.json.tmp-999999999", "Profile_A.json.tmp-999999999",
                                          "SData.json.tmp-" + std::to_string(::getpid())};
  const std::vector<std::string> kept = {"SData.json", "SData.json.bak", "SData.json.corrupt-20250101T000000Z",
                                         "SData.json.tmp-" + std::to_string(::getppid()), "notes.tmp-x"};
  for (const auto& name : stale) WriteFile(SaveDir() / name, "{\"resources\":");
  for (const auto& name : kept)
    if (name != "SData.json") WriteFile(SaveDir() / name, "kept");

  EXPECT_EQ(GameSaver::Save().resources.at("Gold"), 7);
  std::vector<std::string> expected = kept;
  // Sorted because the whole directory listing is compared as one list; an extra file would fail
  // the test as surely as a missing one.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FileNames(SaveDir()), expected);
}

// The names of kept copies carry a stamp that goes down to the second, as in
// corrupt-20250101T000000Z. Two copies made at once would therefore share a name unless the second
// is given another, and the first would be lost.
TEST_F(GameSaverTest, TwoUnreadableSavesInOneSecondAreBothKept) {
  for (const char* text : {"first", "second"}) {
    // Unload makes the next Save() read the disk again; the text then replaces the fresh record
    // written in the previous round.
    GameSaver::Unload();
    WriteFile(SavePath(), text);
    GameSaver::Save();
  }
  const auto kept = FilesStartingWith("SData.json.corrupt-");
  ASSERT_EQ(kept.size(), 2u);
  std::vector<std::string> texts = {ReadFile(kept[0]), ReadFile(kept[1])};
  // Which copy sorts first by name is not part of the rule, so the contents are sorted before they
  // are compared.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"first", "second"}));
}

TEST_F(GameSaverTest, AFailedWriteKeepsTheProgressAndTheNextChangeWritesEverything) {
  // The data directory is a regular file, so nothing can be created inside it (even as root).
  const fs::path blocked = dataDir_ / "blocked";
  WriteFile(blocked, "x");
  engine::DataDirectory::SetOverride(blocked);

  Counter saved(GameSaver::OnSavedSave);
  // The write inside this call fails, yet the value must remain in memory; the next line and the
  // final read from disk both depend on that.
  GameSaver::Save().SetResourceValue("Gold", 5);
  EXPECT_EQ(GameSaver::Save().resources.at("Gold"), 5);
  EXPECT_FALSE(GameSaver::SaveChanged());
  EXPECT_EQ(saved.count, 0);  // a write that did not happen is not reported as saved
  const auto errors = log.Texts(engine::LogLevel::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("The progress is kept in memory and the whole record is written again on the next "
                               "change."),
            std::string::npos)
      << errors.back();

  // The disk comes back: the next change writes the whole record, the earlier value too.
  fs::remove(blocked);
  GameSaver::Save().SetResourceValue("Force", 1);
  // The first event of this test: the two failed attempts raised none, and the write that succeeds
  // raises one.
  EXPECT_EQ(saved.count, 1);
  const SaveGame onDisk = Parse(ReadFile(blocked / "Prog" / "SData.json"));
  EXPECT_EQ(onDisk.resources.at("Gold"), 5);
  EXPECT_EQ(onDisk.resources.at("Force"), 1);
}

TEST_F(GameSaverTest, AWriteThatCannotReplaceTheFileLeavesNoTemporaryFile) {
  GameSaver::Save();
  // Nothing can be renamed over a directory that has entries: the write fails after the
  // temporary file was complete.
  fs::remove(SavePath());
  // SData.json is now a directory with an entry in it, so a rename onto it fails.
  fs::create_directories(SavePath() / "entry");
  GameSaver::Save().SetResourceValue("Gold", 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not write the save file"));
  // The one name left is the directory itself; a forgotten temporary file would show up as a
  // second name.
  EXPECT_EQ(FileNames(SaveDir()), std::vector<std::string>{"SData.json"});
  EXPECT_EQ(GameSaver::Save().resources.at("Gold"), 1);
}

TEST_F(GameSaverTest, SuccessfulWritesLeaveOnlyTheSaveFile) {
  for (int i = 0; i < 3; ++i) GameSaver::Save().SetResourceValue("Gold", i);
  EXPECT_EQ(FileNames(SaveDir()), std::vector<std::string>{"SData.json"});
}

TEST_F(GameSaverTest, ProfilesAreCreatedAtOnceAndCachedByName) {
  BaseProfile* a = GameSaver::GetProfile("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(ReadFile(SaveDir() / "Profile_A.json"), "{}");
  // Removing the file tells the cache from the disk: a second read would find nothing and write
  // the profile again, and the check below would see the file.
  fs::remove(SaveDir() / "Profile_A.json");
  EXPECT_EQ(GameSaver::GetProfile("A"), a);  // not read again
  EXPECT_FALSE(fs::exists(SaveDir() / "Profile_A.json"));
  EXPECT_EQ(GameSaver::GetProfileFileName("B"), "Profile_B");
}

TEST_F(GameSaverTest, DeletingAllSavesStartsAFreshRecordOnNextUse) {
  GameSaver::Save().SetResourceValue("Gold", 9);
  GameSaver::GetProfile("A");
  fs::create_directories(SaveDir() / "sub");
  WriteFile(SaveDir() / "sub" / "keep.txt", "k");
  WriteFile(SaveDir() / "other.txt", "o");

  GameSaver::DeleteAllSaves();
  // other.txt is gone though it is no save, while the sub folder and its content stay. The two
  // record names are still listed after the deletion.
  EXPECT_EQ(FileNames(SaveDir()), (std::vector<std::string>{"Profile_A.json", "SData.json", "sub"}));
  EXPECT_TRUE(fs::exists(SaveDir() / "sub" / "keep.txt"));
  // The deleted profile stays null for as long as this state is loaded; only after the Unload
  // below does GetProfile give one again. Save() differs, as it starts a fresh record without an
  // Unload.
  EXPECT_EQ(GameSaver::GetProfile("A"), nullptr);

  EXPECT_EQ(GameSaver::Save(), SaveGame{});
  EXPECT_EQ(ReadFile(SavePath()), save_test::kFreshRecord);
  GameSaver::Unload();
  EXPECT_NE(GameSaver::GetProfile("A"), nullptr);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(GameSaverTest, DeletingSavesOfAMissingDirectoryDoesNothing) {
  GameSaver::DeleteSaves();
  // Deleting must not create the folder as a side effect.
  EXPECT_FALSE(fs::exists(SaveDir()));
}

TEST_F(GameSaverTest, PicturesRoundTripAsPngAndAMissingOneIsNone) {
  EXPECT_FALSE(GameSaver::LoadTexture("Shot"));
  // Two pixels of four bytes each: opaque red, then blue with alpha 128. Different channels and a
  // partial alpha would expose swapped colours or a dropped alpha.
  Quillon::GameSaver::TextureData t{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
  ASSERT_TRUE(GameSaver::SaveTexture(t, "Shot"));
  // A PNG file starts with the byte 0x89 followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(ReadFile(SaveDir() / "Shot.png").substr(1, 3), "PNG");
  EXPECT_EQ(GameSaver::LoadTexture("Shot"), t);
}

class GameSaverAssetsTest : public save_test::SaveDirTest {
 protected:
  // Gives these tests a live AssetDatabase to take settings from. As a member of the derived
  // fixture it is built after the save directory fixture and destroyed before it.
  engine::Engine engine_;
};

TEST_F(GameSaverAssetsTest, SettingsComeFromTheGamesAsset) {
  const GameSaverSettings& s = GameSaver::Settings();
  // The addresses are compared because the values alone could equal the defaults and would not
  // show that the asset was used.
  EXPECT_NE(&s, &GameSaverSettings::DefaultSettings());
  EXPECT_EQ(s.SaveName(), "SData");
  EXPECT_EQ(s.SavesRelativeDirectory(), "Prog");
  EXPECT_EQ(s.EncryptionKey(), GameSaverSettings::kDefaultEncryptionKey);
  EXPECT_FALSE(s.EncryptInDevBuilds());
  EXPECT_TRUE(s.EncryptInRelease());
  EXPECT_EQ(s.SavePath(), SavePath());
}

TEST_F(GameSaverAssetsTest, APartSaveThatCannotBeCopiedIsNeverWrittenOver) {
  // A copy's name is the save's name and a stamp: past the longest name a folder holds.
  const std::string name(240, 's');
  // The root has to change before GameSaver is first used here, so that the settings come from the
  // asset written next.
  engine_.Service<engine::AssetDatabase>().SetRoot(dataDir_ / "assets");
  WriteFile(dataDir_ / "assets/config/GameSaverSettings.asset.json",
            R"({"type":"Quillon::GameSaver::GameSaverSettings","fields":{"_saveName":")" + name + R"("}})");
  const fs::path path = SaveDir() / (name + ".json");
  // The misspelt resourcez makes this a part load: the level can be read, but the file holds
  // something the record does not carry.
  const std::string text = R"({"resourcez":{},"completedTutorials":[],"settings":{"isSoundOn":true,"isVibrationOn":true},)"
                           R"("LevelData":{"LevelIndex":4,"completedObjects":[]}})";
  WriteFile(path, text);

  EXPECT_EQ(GameSaver::Save().LevelData.LevelIndex, 4);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no copy could be kept"));
  // As no copy exists, the file is the only place where the unread member survives. Writing is
  // refused both here and in the change below, and the text stays byte for byte the same.
  EXPECT_FALSE(GameSaver::SaveChanged());
  GameSaver::Save().SetResourceValue("Gold", 1);
  EXPECT_EQ(ReadFile(path), text);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not be moved aside"));
}

TEST_F(GameSaverAssetsTest, SettingsThatWouldLeaveTheDataDirectoryAreRefusedWhole) {
  engine_.Service<engine::AssetDatabase>().SetRoot(dataDir_ / "assets");
  struct Case {
    const char* field;
    const char* value;
  };
  const Case refused[] = {
      {"_saveName", "../../../escape"}, {"_saveName", "a/b"},      {"_saveName", ".."},
      {"_saveName", ""},                {"_profilePrefix", "../p"}, {"_savesRelativeDirectory", "../../.."},
      {"_savesRelativeDirectory", "/tmp"}, {"_savesRelativeDirectory", "Prog/../../x"},
  };
  // Every case gets a file name of its own, so each Load reads a different asset.
  int n = 0;
  for (const Case& c : refused) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value);
    const std::string file = "config/Settings" + std::to_string(n++) + ".asset.json";
    WriteFile(dataDir_ / "assets" / file, nlohmann::json{{"type", "Quillon::GameSaver::GameSaverSettings"},
                                                         {"fields", {{c.field, c.value}}}}
                                              .dump());
    try {
      engine_.Service<engine::AssetDatabase>().Load(file);
      ADD_FAILURE() << "loaded";
    } catch (const engine::LoadException& e) {
      const std::string what = e.what();
      // The message must begin with the file and the path of the exact field, so whoever edits the
      // asset can find the value that was refused.
      EXPECT_EQ(what.rfind(file + ": $.fields." + c.field + ": expected ", 0), 0u) << what;
    }
  }
  // Folders and names that stay inside load as they are.
  WriteFile(dataDir_ / "assets/config/Inside.asset.json",
            R"({"type":"Quillon::GameSaver::GameSaverSettings","fields":{"_saveName":"Slot.2","_savesRelativeDirectory":"Prog/Slots","_profilePrefix":""}})");
  auto& inside = engine_.Service<engine::AssetDatabase>().Load<GameSaverSettings>("config/Inside.asset.json");
  // The extension is appended, not substituted: Slot.2 becomes Slot.2.json, where replacing the
  // part after the dot would give Slot.json.
  EXPECT_EQ(inside.SavePath(), dataDir_ / "Prog/Slots/Slot.2.json");
  // The setters apply the same rule as loading but report it as invalid_argument, since no asset
  // file is involved.
  EXPECT_THROW(GameSaverSettings().SetSaveName("../x"), std::invalid_argument);
  EXPECT_THROW(GameSaverSettings().SetSavesRelativeDirectory("/x"), std::invalid_argument);
}

TEST_F(GameSaverAssetsTest, WithoutAnAssetTheConstructorValuesAreUsed) {
  engine_.Service<engine::AssetDatabase>().SetRoot(dataDir_);
  EXPECT_EQ(&GameSaver::Settings(), &GameSaverSettings::DefaultSettings());
}

TEST_F(GameSaverAssetsTest, InTheEditorASaveOverrideStandsInForTheFile) {
  engine_.Service<engine::AssetDatabase>().SetRoot(dataDir_ / "assets");
  WriteFile(dataDir_ / "assets/config/Save.asset.json",
            R"({"type":"SaveScriptable","fields":{"_saveObject":{"LevelData":{"LevelIndex":2}}}})");
  WriteFile(dataDir_ / "assets/config/GameSaverSettings.asset.json",
            R"({"type":"Quillon::GameSaver::GameSaverSettings","fields":{"_saveOverride":{"asset":"config/Save.asset.json"}}})");
  // Set before the first Save(), which is the call that decides between the override and the file.
  GameSaver::SetEditor(true);

  EXPECT_EQ(GameSaver::Save().LevelData.LevelIndex, 2);
  GameSaver::Save().SetResourceValue("Gold", 3);
  auto& holder = engine_.Service<engine::AssetDatabase>().Load<SaveScriptable>("config/Save.asset.json");
  // Gold is not in the asset's text, so finding it here shows that the game changed the asset's
  // own object in memory. The dirty mark records that change, and no save file is made.
  EXPECT_EQ(holder.SaveObject().resources.at("Gold"), 3);
  EXPECT_TRUE(holder.IsDirty());
  EXPECT_FALSE(fs::exists(SavePath()));
}

}  // namespace
