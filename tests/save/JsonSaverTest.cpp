// Scrambling, atomic writes and reads of the save package's files.
#include "save/JsonSaver.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "save/GameSaverSettings.h"
#include "tests/save/SaveDirFixture.h"

namespace {

using Quillon::GameSaver::GameSaverSettings;
using Quillon::GameSaver::JsonSaver;

struct Named {
  int value = 0;
};
// These two must stay in the namespace of Named, because the JSON library finds them by
// argument-dependent lookup. at() and get<int>() throw on a missing or wrongly typed member, which
// makes a bad document fail to load.
void to_json(nlohmann::ordered_json& j, const Named& n) { j = {{"value", n.value}}; }
void from_json(const nlohmann::ordered_json& j, Named& n) { n.value = j.at("value").get<int>(); }

// Covers characters of one to four UTF-8 bytes; those of four become surrogate pairs in UTF-16,
// the case where a key could break the text.
const char* kTexts[] = {"", "Gold", "Золото", "金", "🌪️ tornado", R"({"_keys":["Gold","Золото","金","🪙"]})"};

TEST(JsonSaverTest, ScramblingRoundTripsEveryTextUnderTheDefaultKey) {
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    const std::string scrambled = JsonSaver::EncryptOrDecrypt(text, GameSaverSettings::kDefaultEncryptionKey);
    if (!std::string(text).empty()) {
      EXPECT_NE(scrambled, text);
    }
    EXPECT_EQ(JsonSaver::EncryptOrDecrypt(scrambled, GameSaverSettings::kDefaultEncryptionKey), text);
  }
}

TEST(JsonSaverTest, ScramblingWorksPerUtf16Unit) {
  // 'A' (0x41) ^ 0x2A7 = U+02E6; U+1F32A is the pair D83C DF2A, each unit XOR-ed alone
  // (D83D DF2B is U+1F72B).
  EXPECT_EQ(JsonSaver::EncryptOrDecrypt("A", 0x2A7), "\u02E6");
  EXPECT_EQ(JsonSaver::EncryptOrDecrypt("A", 0x10000 + 0x2A7), "\u02E6");  // only the low 16 bits count
  EXPECT_EQ(JsonSaver::EncryptOrDecrypt("\U0001F32A", 0x001), "\U0001F72B");
}

// The top six bits of a unit decide whether it is a surrogate and which half. A key below 0x400
// touches only the low ten bits: under 0x3FF the pair D83C DF2A becomes DBC3 DCD5, still a high
// half and then a low one.
TEST(JsonSaverTest, EveryKeyBelow0x400KeepsSurrogatePairsIntact) {
  for (const std::int32_t key : {1, 0x155, 0x2A7, 0x3FF}) {
    for (const char* text : kTexts) {
      SCOPED_TRACE(testing::Message() << key << " " << text);
      EXPECT_EQ(JsonSaver::EncryptOrDecrypt(JsonSaver::EncryptOrDecrypt(text, key), key), text);
    }
  }
}

TEST(JsonSaverTest, RefusesTextsThatUtf8CannotCarry) {
  EXPECT_THROW(JsonSaver::EncryptOrDecrypt("\xff", 1), std::invalid_argument);
  EXPECT_THROW(JsonSaver::EncryptOrDecrypt("\xc3", 1), std::invalid_argument);      // cut short
  EXPECT_THROW(JsonSaver::EncryptOrDecrypt("\xc0\xaf", 1), std::invalid_argument);  // overlong
  // A key that turns a letter into a surrogate would make a file no reader can decode.
  EXPECT_THROW(JsonSaver::EncryptOrDecrypt("A", 0xD841), std::invalid_argument);
}

class JsonSaverFileTest : public save_test::SaveDirTest {};

TEST_F(JsonSaverFileTest, WritesReplaceTheFileAndLeaveNoTemporaryFile) {
  const JsonSaver plain(0);
  ASSERT_TRUE(plain.SaveToJson(Named{1}, SaveDir() / "deep", "N"));
  // The second write goes to an existing file, so it tests replacing, while the first also had to
  // create the missing folder.
  ASSERT_TRUE(plain.SaveToJson(Named{2}, SaveDir() / "deep", "N"));
  EXPECT_EQ(ReadFile(SaveDir() / "deep" / "N.json"), R"({"value":2})");
  EXPECT_EQ(FileNames(SaveDir() / "deep"), std::vector<std::string>{"N.json"});
  EXPECT_EQ(plain.LoadJson<Named>(SaveDir() / "deep", "N")->value, 2);
}

TEST_F(JsonSaverFileTest, ScrambledFilesReadBackOnlyUnderTheirKey) {
  const JsonSaver scrambling(GameSaverSettings::kDefaultEncryptionKey);
  ASSERT_TRUE(scrambling.SaveToJson(Named{42}, SaveDir(), "N"));
  EXPECT_EQ(ReadFile(SaveDir() / "N.json").find("value"), std::string::npos);
  EXPECT_EQ(scrambling.LoadJson<Named>(SaveDir(), "N")->value, 42);

  // Key 0 reads the scrambled bytes as plain JSON. The failure comes back as an empty result with
  // a logged error, not as an exception.
  EXPECT_FALSE(JsonSaver(0).LoadJson<Named>(SaveDir(), "N"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Decryption of json save failed"));
}

TEST_F(JsonSaverFileTest, MissingFileIsNoneWithoutAnyLog) {
  EXPECT_FALSE(JsonSaver(0).LoadJson<Named>(SaveDir(), "Nothing"));
  // An absent file is the normal state before a first save, so it must not look like a fault in
  // the log.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(JsonSaverFileTest, ReadingWhatIsNotAFileIsAnErrorAndNeverBlocks) {
  namespace fs = std::filesystem;
  fs::create_directories(SaveDir());
  fs::create_directories(SaveDir() / "dir.json");
  ASSERT_EQ(::mkfifo((SaveDir() / "pipe.json").c_str(), 0644), 0);  // a read would wait for a writer
  fs::create_symlink("/dev/zero", SaveDir() / "device.json");       // a read would never end
  for (const char* name : {"dir.json", "pipe.json", "device.json"}) {
    SCOPED_TRACE(name);
    // ReadText throws where LoadJson returns none for an absent file, so a caller can tell an
    // unusable path from a missing one.
    EXPECT_THROW(JsonSaver::ReadText(SaveDir() / name), Quillon::GameSaver::SaveFileReadException);
  }
}

TEST_F(JsonSaverFileTest, ARecordNestedTooDeeplyIsRefusedWithTheReason) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  std::string error;
  EXPECT_FALSE(JsonSaver::ParseDocument(deep, 0, error));
  EXPECT_NE(error.find("expected JSON nested at most 128 levels deep"), std::string::npos) << error;
  // Scrambled files are unscrambled before the bound applies.
  EXPECT_FALSE(JsonSaver::ParseDocument(JsonSaver::EncryptOrDecrypt(deep, 0x2A7), 0x2A7, error));
  EXPECT_NE(error.find("expected JSON nested at most 128 levels deep"), std::string::npos) << error;
}

TEST_F(JsonSaverFileTest, AFailedWriteIsLoggedAndChangesNothing) {
  // A regular file stands where a parent folder is needed, so creating Prog fails whatever the
  // user's permissions are.
  WriteFile(dataDir_ / "blocker", "not a directory");
  EXPECT_FALSE(JsonSaver(0).SaveToJson(Named{1}, dataDir_ / "blocker" / "Prog", "N"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not write the save file"));
  EXPECT_EQ(ReadFile(dataDir_ / "blocker"), "not a directory");
}

TEST_F(JsonSaverFileTest, AtomicWriteOverAnUnreplaceableTargetKeepsTheOldFileAndNoTemporary) {
  std::filesystem::create_directories(SaveDir() / "N.json" / "inside");  // rename cannot replace a full directory
  std::string error;
  EXPECT_FALSE(JsonSaver::WriteFileAtomically(SaveDir() / "N.json", "{}", error));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  // The complete temporary file has to be removed after the failed rename, leaving only the
  // directory that blocked it.
  EXPECT_EQ(FileNames(SaveDir()), std::vector<std::string>{"N.json"});
  EXPECT_TRUE(std::filesystem::is_directory(SaveDir() / "N.json" / "inside"));
}

}  // namespace
