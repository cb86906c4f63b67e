// Where the save lives by default, and PlayerPrefs reaching the engine's store.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/SavePaths.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using platform::Engine;
using platform::MemoryPreferenceStore;
using platform::PlayerPrefs;
using platform::PreferenceStore;
using platform::SqlitePreferenceStore;
using testsupport::ModeOf;
using testsupport::TempFolder;
using testsupport::WriteFile;

namespace {

// Sets an environment variable (or removes it) for the life of the object.
class EnvironmentOverride {
 public:
  // The name pointer is kept as given and read again in the destructor, so it has to outlive the
  // object; the string literals passed here do. The old value is copied into a string because a
  // pointer from getenv may no longer hold after the setenv below it.
  EnvironmentOverride(const char* name, const char* value) : name(name) {
    if (const char* old = std::getenv(name)) previous = old;
    // A null value removes the variable, while an empty string leaves it set but empty. The case
    // table in the first test relies on that difference.
    value != nullptr ? setenv(name, value, 1) : unsetenv(name);
  }
  // An empty optional means the variable did not exist before, so it is removed again. A variable
  // that existed with an empty value comes back empty, not unset.
  ~EnvironmentOverride() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

 private:
  const char* name;
  std::optional<std::string> previous;
};

TEST(SavePathsTest, DefaultSavePathFollowsXdgDataHomeThenHome) {
  // The account entry gives a home folder that does not depend on HOME, which is what the rows
  // without a usable HOME expect. Its path is copied at once, since a later getpwuid call may
  // overwrite the entry.
  const passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  const std::string userHome = entry->pw_dir;
  struct Case {
    const char* dataHome;
    const char* home;
    std::string expected;
  };
  // An absolute XDG_DATA_HOME wins. When it is empty, unset or relative, the path is built from
  // HOME, and when HOME is unset or empty too, from the account's home folder.
  const Case cases[] = {
      {"/srv/data", "/home/mia", "/srv/data/plumbrook/save.db"},
      {"", "/home/mia", "/home/mia/.local/share/plumbrook/save.db"},
      {nullptr, "/home/mia", "/home/mia/.local/share/plumbrook/save.db"},
      {"relative/data", "/home/mia", "/home/mia/.local/share/plumbrook/save.db"},
      {nullptr, nullptr, userHome + "/.local/share/plumbrook/save.db"},
      {nullptr, "", userHome + "/.local/share/plumbrook/save.db"},
  };
  for (const Case& row : cases) {
    // Both overrides live for one pass of the loop, so a row starts from the real environment and
    // leaves nothing behind for the next.
    EnvironmentOverride dataHome("XDG_DATA_HOME", row.dataHome);
    EnvironmentOverride home("HOME", row.home);
    EXPECT_EQ(platform::DefaultSavePath(), row.expected)
        << "XDG_DATA_HOME=" << (row.dataHome ? row.dataHome : "(unset)")
        << " HOME=" << (row.home ? row.home : "(unset)");
  }
}

TEST(SavePathsTest, EnsurePrivateDirectoryReportsAFileInTheWay) {
  TempFolder folder;
  const std::string blocker = folder.path + "/farm";
  WriteFile(blocker, "not a folder");
  std::string error;
  // A regular file stands where a parent folder is needed, so the call must fail and name that
  // path in its error.
  EXPECT_FALSE(platform::EnsurePrivateDirectory(blocker + "/saves", &error));
  EXPECT_NE(error.find(blocker), std::string::npos) << error;
  // The doubled and trailing slashes must not produce empty folder names, and the missing parent
  // "a" is made on the way to "b".
  EXPECT_TRUE(platform::EnsurePrivateDirectory(folder.path + "/a//b/", &error)) << error;
  EXPECT_EQ(ModeOf(folder.path + "/a/b"), 0700u);
  EXPECT_TRUE(platform::EnsurePrivateDirectory(folder.path + "/a/b", &error)) << "existing folders are fine";
}

TEST(PlayerPrefsTest, WithoutAnEngineOrAStoreReadsGiveDefaultsAndWritesAreDropped) {
  // An engine left over from another test would turn the first run of the lambda into a different
  // case, so the test stops here if there is one.
  ASSERT_FALSE(Engine::HasCurrent());
  auto exercise = [] {
    PlayerPrefs::SetInt("gold", 5);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetString("name", "Mia");
    PlayerPrefs::DeleteKey("gold");
    PlayerPrefs::Save();
    // The defaults differ from the values written above, so a kept write would show. The volume
    // and the name prove it, because gold has already been deleted by now.
    EXPECT_EQ(PlayerPrefs::GetInt("gold", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 1.0f), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("name", "nobody"), "nobody");
    EXPECT_FALSE(PlayerPrefs::HasKey("gold"));
  };
  exercise();
  Engine engine;
  exercise();
}

TEST(PlayerPrefsTest, ReachTheCurrentEnginesStore) {
  Engine engine;
  // The test keeps its own pointer to the store, so it can check writes directly in it as well as
  // through PlayerPrefs.
  auto memory = std::make_shared<MemoryPreferenceStore>();
  engine.SetStore(memory);
  PlayerPrefs::SetInt("gold", 250);
  PlayerPrefs::SetFloat("volume", 0.25f);
  PlayerPrefs::SetString("name", "Mia");
  EXPECT_EQ(memory->GetInt("gold"), 250);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Mia");
  EXPECT_TRUE(PlayerPrefs::HasKey("gold"));
  PlayerPrefs::DeleteKey("gold");
  EXPECT_FALSE(memory->HasKey("gold"));

  TempFolder folder;
  const std::string file = folder.path + "/save.db";
  std::string error;
  engine.SetStore(SqlitePreferenceStore::Open(file, &error));
  ASSERT_NE(engine.store(), nullptr) << error;
  PlayerPrefs::SetInt("level", 4);
  PlayerPrefs::Save();
  engine.Tick(1.0 / 60.0);
  // With the store taken away, reads fall back to the caller's default, here -1. The value 4 then
  // has to come from the file, through a newly opened store.
  engine.SetStore(nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("level", -1), -1);
  EXPECT_EQ(SqlitePreferenceStore::Open(file, &error)->GetInt("level"), 4);
}

// A paused game may be ended by the system without another word, and a quitting one is about to
// end: both put every write into the file before they go on.
TEST(PlayerPrefsTest, PausingOrQuittingPutsEveryWriteIntoTheFile) {
  TempFolder folder;
  const std::string file = folder.path + "/save.db";
  // Reads through a connection of its own, so it sees what has been committed to the file and not
  // what the store still holds in memory. A missing row and a failed open or query both give -1.
  auto rowValue = [&file](const char* key) {
    sqlite3* db = nullptr;
    int value = -1;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &query, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(query, 1, key, -1, SQLITE_STATIC);
      if (sqlite3_step(query) == SQLITE_ROW) value = sqlite3_column_int(query, 0);
    }
    // The statement is finalized before the close, because sqlite3_close refuses while one is
    // open. Both calls accept null, and a handle from a failed open has to be closed too.
    sqlite3_finalize(query);
    sqlite3_close(db);
    return value;
  };
  Engine engine;
  std::string error;
  engine.SetStore(SqlitePreferenceStore::Open(file, &error));
  ASSERT_NE(engine.store(), nullptr) << error;
  PlayerPrefs::SetInt("paused", 1);
  // No frame is ticked and the store stays open, so the row can reach the file only through the
  // pause notification itself.
  engine.NotifyPause(true);
  EXPECT_EQ(rowValue("paused"), 1);
  PlayerPrefs::SetInt("quit", 2);
  engine.NotifyQuit();
  EXPECT_EQ(rowValue("quit"), 2);
}

}  // namespace
