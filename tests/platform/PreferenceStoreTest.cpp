// The preference stores: kinds, defaults, presence, damaged values, opening and writing.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/SavePaths.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using platform::Engine;
using platform::Log;
using platform::LogLevel;
using platform::MemoryPreferenceStore;
using platform::PlayerPrefs;
using platform::PreferenceStore;
using platform::SqlitePreferenceStore;
using Kind = platform::PreferenceStore::Kind;
using testsupport::ModeOf;
using testsupport::TempFolder;
using testsupport::WriteFile;

namespace {

// Keeps the warnings and errors logged while it lives.
struct LogCapture {
  // The sink holds this, so the capture has to stay at the address where it was built. Lines below
  // Warning are dropped, which is why tests can demand an empty list even if the store logs
  // ordinary messages.
  LogCapture() {
    Log::SetSink([this](LogLevel level, const std::string& line) {
      if (level >= LogLevel::Warning) lines.push_back(line);
    });
  }
  // The lambda must be gone before lines is destroyed, or the next log call would write into a
  // dead vector.
  ~LogCapture() { Log::SetSink(nullptr); }
  // The quotes are part of the search, so a line about 'Damagedint.text' does not count for
  // int.text. A line adds at most 1, however often it repeats the key.
  int CountNaming(const std::string& key) const {
    int count = 0;
    for (const std::string& line : lines) count += line.find("'" + key + "'") != std::string::npos;
    return count;
  }
  std::vector<std::string> lines;
};

// Reads in binary so that comparisons before and after an opening are byte for byte. A file that
// cannot be opened comes back as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Goes through SQLite directly, past the store, to plant rows the store would not write itself.
// sqlite3_open creates a missing file, so this also builds whole databases. The helper returns
// void because ASSERT_EQ needs that, and a fatal failure leaves only the helper, not the calling
// test.
void RunSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

// Stores a value of the kind, and reads one back with a default no stored value equals.
void WriteKind(PreferenceStore& store, Kind kind, const std::string& key) {
  switch (kind) {
    case Kind::Int: store.SetInt(key, 7); break;
    case Kind::Float: store.SetFloat(key, 7.5f); break;
    case Kind::Text: store.SetString(key, "seven"); break;
  }
}
bool ReadsDefault(PreferenceStore& store, Kind kind, const std::string& key) {
  switch (kind) {
    case Kind::Int: return store.GetInt(key, -99) == -99;
    // Both -99.5 and the stored 7.5 are exact in binary, so comparing with == is reliable here.
    case Kind::Float: return store.GetFloat(key, -99.5f) == -99.5f;
    case Kind::Text: return store.GetString(key, "default") == "default";
  }
  return false;
}

enum class StoreKind { Memory, Sqlite };

// Every rule that holds for both stores runs over both. Reopen() closes and opens the SQLite
// file again; the memory store has nothing to reopen and keeps its object.
class PreferenceStoreTest : public testing::TestWithParam<StoreKind> {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so a body starts with a store
  // that is not null.
  void SetUp() override { Reopen(); }
  void Reopen() {
    if (GetParam() == StoreKind::Memory) {
      if (store == nullptr) store = std::make_unique<MemoryPreferenceStore>();
      return;
    }
    // The old store has to close first. Assigning straight over it would open the file a second
    // time while the first store still held it.
    store.reset();
    std::string error;
    store = SqlitePreferenceStore::Open(folder.path + "/save.db", &error);
    ASSERT_NE(store, nullptr) << error;
  }
  // Members are destroyed in reverse order: the store closes first, while the capture can still
  // take its messages and the folder object still exists.
  TempFolder folder;
  LogCapture log;
  std::unique_ptr<PreferenceStore> store;
};

INSTANTIATE_TEST_SUITE_P(BothStores, PreferenceStoreTest, testing::Values(StoreKind::Memory, StoreKind::Sqlite),
                         [](const auto& info) { return info.param == StoreKind::Memory ? "Memory" : "Sqlite"; });

TEST_P(PreferenceStoreTest, EachKindRoundTripsAcrossReopen) {
  // INT_MAX and INT_MIN are the ends of the range, where a narrower or unsigned conversion on the
  // way to the file would show.
  const std::vector<std::pair<std::string, int>> ints = {
      {"zero", 0}, {"gold", 123456}, {"debt", -42}, {"max", INT_MAX}, {"min", INT_MIN}};
  const std::vector<std::pair<std::string, float>> floats = {
      {"volume", 0.75f}, {"tiny", -1.5e-30f}, {"huge", 3.4e38f}, {"forever", std::numeric_limits<float>::infinity()}};
  // The text with a nul is built with its length, 3. Without it the constructor would stop at the
  // nul and the case would test only "a".
  const std::vector<std::pair<std::string, std::string>> texts = {{"empty", ""},
                                                                  {"farm", "Plumbrook Höfchen ☀"},
                                                                  {"nul", std::string("a\0b", 3)},
                                                                  {"long", std::string(100000, 'x')}};
  for (const auto& [key, value] : ints) store->SetInt(key, value);
  for (const auto& [key, value] : floats) store->SetFloat(key, value);
  for (const auto& [key, value] : texts) store->SetString(key, value);
  store->SetInt("overwritten", 1);
  store->SetInt("overwritten", 2);

  // Round 0 reads from the store that took the writes. The Reopen at the end of that round makes
  // round 1 read what was saved, for the SQLite store from its file.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "as written" : "after reopening");
    // The default 99 is none of the stored numbers, so a lost "zero" reads as 99 and fails instead
    // of passing as 0.
    for (const auto& [key, value] : ints) EXPECT_EQ(store->GetInt(key, 99), value) << key;
    for (const auto& [key, value] : floats) EXPECT_EQ(store->GetFloat(key, 99), value) << key;
    for (const auto& [key, value] : texts) EXPECT_EQ(store->GetString(key, "?"), value) << key;
    EXPECT_EQ(store->GetInt("overwritten"), 2);
    Reopen();
  }
  EXPECT_TRUE(log.lines.empty());
}

TEST_P(PreferenceStoreTest, AbsentKeysYieldTheCallersDefault) {
  EXPECT_EQ(store->GetInt("absent", 42), 42);
  EXPECT_EQ(store->GetFloat("absent", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("absent", "fallback"), "fallback");
  EXPECT_EQ(store->GetInt("absent"), 0);
  EXPECT_EQ(store->GetFloat("absent"), 0.0f);
  EXPECT_EQ(store->GetString("absent"), "");
  EXPECT_FALSE(store->HasKey("absent"));
  EXPECT_TRUE(log.lines.empty());
}

TEST_P(PreferenceStoreTest, HasKeyAndDeleteKeyLastAcrossReopen) {
  store->SetString("name", "Mia");
  store->SetFloat("speed", 1.25f);
  EXPECT_TRUE(store->HasKey("name"));
  EXPECT_TRUE(store->HasKey("speed"));
  Reopen();
  EXPECT_TRUE(store->HasKey("name"));
  store->DeleteKey("name");
  // Deleting a key that was never set must be silent; the check for an empty log at the end covers
  // it.
  store->DeleteKey("never-set");
  EXPECT_FALSE(store->HasKey("name"));
  EXPECT_EQ(store->GetString("name", "gone"), "gone");
  Reopen();
  // This second reopening shows that the deletion itself was saved, and was not just a change in
  // memory.
  EXPECT_FALSE(store->HasKey("name"));
  EXPECT_EQ(store->GetFloat("speed"), 1.25f);
  EXPECT_TRUE(log.lines.empty());
}

TEST_P(PreferenceStoreTest, ReadingAnotherKindYieldsTheDefaultAndWarnsOncePerKey) {
  const Kind kinds[] = {Kind::Int, Kind::Float, Kind::Text};
  for (Kind stored : kinds) {
    for (Kind read : kinds) {
      if (stored == read) continue;
      // Warnings are counted per key, so each pair gets a key of its own. Reusing one would let an
      // earlier pair's warning hide a missing one.
      const std::string key = std::string(PreferenceStore::KindName(stored)) + "-as-" + PreferenceStore::KindName(read);
      WriteKind(*store, stored, key);
      EXPECT_TRUE(ReadsDefault(*store, read, key)) << key;
      // The same read again: it must still give the default but add no second warning, which the
      // count of 1 below verifies.
      EXPECT_TRUE(ReadsDefault(*store, read, key)) << key;
      EXPECT_FALSE(ReadsDefault(*store, stored, key)) << key << " lost its value";
      EXPECT_EQ(log.CountNaming(key), 1) << key;
    }
  }
  // Three kinds read as the two others make 3 x 2 = 6 pairs, one line each. A larger total would
  // mean a warning that names none of these keys.
  EXPECT_EQ(log.lines.size(), 6u);
}

TEST_P(PreferenceStoreTest, AWriteOfAnotherKindReplacesTheValue) {
  store->SetInt("slot", 3);
  store->SetString("slot", "three");
  // Reopening before the reads shows that the new kind was saved along with the new value. An old
  // kind left beside "three" would make the text read fail.
  Reopen();
  EXPECT_EQ(store->GetString("slot"), "three");
  EXPECT_EQ(store->GetInt("slot", -1), -1);
  EXPECT_EQ(log.CountNaming("slot"), 1);
}

// Stamps are read in place every second: the view must show the newest write of its key, and
// stay whole while other keys come and go (enough of them that the store's tables grow).
TEST_P(PreferenceStoreTest, ATextReadInPlaceSeesTheNewestWriteAndOutlivesOtherKeysWrites) {
  const std::string first = "2026-12-25T05:00:00+00:00";
  store->SetString("TimeExit", first);
  const std::string_view seen = store->GetStringView("TimeExit");
  EXPECT_EQ(seen, first);
  // A short text lives inside its string: it moves whenever the string does.
  store->SetString("Short", "abc");
  const std::string_view shortSeen = store->GetStringView("Short");
  // Every third key is deleted again, so 1000 of the 3000 go and 2000 stay. The tables are
  // therefore exercised by both growth and removal while the two views are held.
  for (int i = 0; i < 3000; ++i) {
    const std::string key = "Other" + std::to_string(i);
    store->SetString(key, std::string(40, static_cast<char>('a' + i % 26)));
    EXPECT_EQ(store->GetStringView(key).size(), 40u);
    if (i % 3 == 0) store->DeleteKey(key);
  }
  // Idle comes before the checks so that whatever it does with pending writes is covered by them
  // too.
  store->Idle();
  EXPECT_EQ(seen, first) << "a write of another key moved the text";
  EXPECT_EQ(shortSeen, "abc") << "a write of another key moved the text";

  // From here on the old view is not read again: a write to its own key may replace the text it
  // points into. Callers have to fetch a new view after such a write.
  const std::string longer = first + std::string(200, '+');
  store->SetString("TimeExit", longer);
  EXPECT_EQ(store->GetStringView("TimeExit"), longer);
  store->SetString("TimeExit", "");
  // A stored empty text is a value, not an absence, so it wins over the default "never".
  EXPECT_EQ(store->GetStringView("TimeExit", "never"), "");
  const std::string withNul("a\0b", 3);
  store->SetString("TimeExit", withNul);
  Reopen();
  EXPECT_EQ(store->GetStringView("TimeExit"), withNul);

  EXPECT_EQ(store->GetStringView("absent", "fallback"), "fallback");
  EXPECT_EQ(store->GetStringView("absent"), "");
  store->SetInt("number", 5);
  // Views follow the rule of the other reads: a number asked for as text gives the default, warns
  // once for the key and stays readable as a number.
  EXPECT_EQ(store->GetStringView("number", "fallback"), "fallback");
  EXPECT_EQ(store->GetStringView("number", "fallback"), "fallback");
  EXPECT_EQ(log.CountNaming("number"), 1);
  EXPECT_EQ(store->GetInt("number"), 5);
}

class SqlitePreferenceStoreTest : public testing::Test {
 protected:
  // Returns null after a failed opening, with the failure already recorded. ASSERT_NE cannot be
  // used in a function that returns a value, so tests that go on using the store assert it
  // themselves.
  std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path) {
    std::string error;
    auto store = SqlitePreferenceStore::Open(path, &error);
    EXPECT_NE(store, nullptr) << error;
    return store;
  }
  TempFolder folder;
  // Built from folder.path, so it must stay declared after folder.
  std::string file = folder.path + "/save.db";
};

TEST_F(SqlitePreferenceStoreTest, DamagedValuesYieldTheDefaultAndWarnOncePerKey) {
  // The temporary store lives only to the end of this statement. It creates the preferences table
  // and is closed again before RunSql adds rows from outside.
  Open(file)->SetInt("intact", 5);
  struct Case {
    const char* key;
    const char* kindAndValue;
    Kind readAs;
  };
  // Each text is the kind column followed by the value column. Kinds 0, 1 and 2 go with Int, Float
  // and Text here, and 7 and 'int' are no valid kind. 5000000000 is a proper integer for SQLite
  // but exceeds INT_MAX, 2147483647, and 2.5 is not whole.
  const Case cases[] = {
      {"int.text", "0, 'many'", Kind::Int},     {"int.real", "0, 2.5", Kind::Int},
      {"int.huge", "0, 5000000000", Kind::Int}, {"int.null", "0, NULL", Kind::Int},
      {"float.text", "1, 'x'", Kind::Float},    {"float.blob", "1, x'0102'", Kind::Float},
      {"text.int", "2, 12", Kind::Text},        {"text.blob", "2, x'00ff'", Kind::Text},
      {"kind.unknown", "7, 1", Kind::Int},      {"kind.named", "'int', 1", Kind::Int},
  };
  std::string sql;
  for (const Case& row : cases) {
    // The first row becomes VALUES('int.text', 0, 'many'): a text stored under the integer kind.
    sql +=
        std::string("INSERT INTO preferences(key, kind, value) VALUES('") + row.key + "', " + row.kindAndValue + ");";
  }
  RunSql(file, sql);

  // The capture starts before the opening, so a warning counts whether it comes while the file is
  // loaded or at the first read.
  LogCapture log;
  auto store = Open(file);
  ASSERT_NE(store, nullptr);
  for (const Case& row : cases) {
    EXPECT_TRUE(ReadsDefault(*store, row.readAs, row.key)) << row.key;
    EXPECT_TRUE(ReadsDefault(*store, row.readAs, row.key)) << row.key;
    // A damaged value still counts as present; only its reading falls back to the default.
    EXPECT_TRUE(store->HasKey(row.key)) << row.key;
    EXPECT_EQ(log.CountNaming(row.key), 1) << row.key;
  }
  EXPECT_EQ(log.lines.size(), std::size(cases));
  EXPECT_EQ(store->GetInt("intact"), 5);
  // Each damaged value was copied aside, as text, before anything could replace it.
  EXPECT_EQ(store->GetString("Damagedint.text"), "many");
  EXPECT_EQ(store->GetString("Damagedint.huge"), "5000000000");
  EXPECT_EQ(store->GetString("Damagedkind.unknown"), "1");
  store->SetInt("int.text", 3);
  // The key now holds a text, so the integer read below is refused once more. That must not
  // replace the copy "many" with "again".
  store->SetString("int.text", "again");
  EXPECT_EQ(store->GetInt("int.text", -1), -1);
  EXPECT_EQ(store->GetString("Damagedint.text"), "many");  // the first copy stays
}

// Writes are read back at once and reach the file once written; reads after the first come from
// memory, so a value changed in the file behind the game's back (which the save lock rules out) is
// seen only after reopening.
TEST_F(SqlitePreferenceStoreTest, WrittenValuesReachTheFileAndReadsComeFromMemory) {
  auto store = Open(file);
  store->SetInt("LevelCurrent", 5);
  store->SetString("Gold", "400");
  EXPECT_EQ(store->GetInt("LevelCurrent"), 5);
  // Asks for the missing key before the other connection adds it, so that the same question
  // further down shows whether the file is looked at again.
  EXPECT_FALSE(store->HasKey("Gem"));
  // Without this wait the second connection could query the file before the 5 has been written.
  ASSERT_TRUE(store->WaitUntilWritten());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM preferences WHERE key = 'LevelCurrent'", -1, &query, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(query, 0), 5);
  // The statement has to be finalized before the connection closes, since sqlite3_close refuses
  // while one is open.
  sqlite3_finalize(query);
  ASSERT_EQ(sqlite3_exec(other,
                         "UPDATE preferences SET value = 9 WHERE key = 'LevelCurrent';"
                         "INSERT INTO preferences(key, kind, value) VALUES('Gem', 2, '7')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);

  EXPECT_EQ(store->GetInt("LevelCurrent"), 5);
  EXPECT_FALSE(store->HasKey("Gem"));
  store->DeleteKey("Gold");
  EXPECT_FALSE(store->HasKey("Gold"));
  store.reset();
  store = Open(file);
  // The 9 and the "7" exist only in the file, so reading them proves a fresh load. Gold's deletion
  // was never waited for: closing the store had to write it.
  EXPECT_EQ(store->GetInt("LevelCurrent"), 9);
  EXPECT_EQ(store->GetString("Gem"), "7");
  EXPECT_FALSE(store->HasKey("Gold"));
}

// Another program holds the save's write lock: writes are kept (and read back) instead of
// stalling the game on each one, and all land once the lock is gone.
TEST_F(SqlitePreferenceStoreTest, WritesThatFailAreKeptReadBackAndRetried) {
  SqlitePreferenceStore::Options options;
  // A short wait for the lock keeps the failing writes quick, and a retry delay of 0 lets the
  // later waits try again at once instead of sitting out a pause.
  options.busyMilliseconds = 20;
  options.retryMilliseconds = 0;
  std::string error;
  auto store = SqlitePreferenceStore::Open(file, options, &error);
  ASSERT_NE(store, nullptr) << error;
  store->SetInt("kept", 1);
  store->SetString("gone", "soon");

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // The transaction stays open until the COMMIT below, so the store cannot write anything in
  // between.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  store->SetInt("kept", 2);
  EXPECT_FALSE(store->WaitUntilWritten());
  EXPECT_TRUE(store->WriteFailing());
  store->SetString("added", "yes");
  store->DeleteKey("gone");
  store->SetFloat("ratio", 0.5f);
  store->Idle();
  EXPECT_EQ(store->GetInt("kept"), 2);
  EXPECT_EQ(store->GetString("added"), "yes");
  // The deletion is kept like any other write and must hide the value "soon" stored earlier.
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_EQ(store->GetFloat("ratio"), 0.5f);
  EXPECT_FALSE(store->WaitUntilWritten());  // still held: the retry fails and keeps everything
  store->Idle();
  EXPECT_TRUE(store->WriteFailing());
  EXPECT_EQ(log.lines.size(), 1u);  // one error line, not one per write or retry

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // With the lock gone, one wait must write everything kept so far and also clear the failing
  // state.
  EXPECT_TRUE(store->WaitUntilWritten());
  EXPECT_FALSE(store->WriteFailing());
  store.reset();
  store = Open(file);
  EXPECT_EQ(store->GetInt("kept"), 2);
  EXPECT_EQ(store->GetString("added"), "yes");
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_EQ(store->GetFloat("ratio"), 0.5f);
}

// The check runs as another user where the tests run as root, who may write any file.
TEST_F(SqlitePreferenceStoreTest, ASaveThatCannotBeWrittenIsRefusedOnOpening) {
  Open(file)->SetInt("Level", 4);
  // Others need to get through the folder and read the file, so that only the missing write
  // permission can cause the refusal. A closed folder would make the opening fail for a different
  // reason.
  chmod(folder.path.c_str(), 0755);
  chmod(file.c_str(), 0444);
  const std::string before = ReadFile(file);
  // Giving up root cannot be undone within a process, so it happens in a child and the test
  // process keeps its rights.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: after setuid the process may no longer change it. Code 3 tells a
    // failed switch from a wrong result of the opening, which is 1.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    std::string why;
    auto store = SqlitePreferenceStore::Open(file, &why);
    // _exit skips destructors and exit handlers, so the child neither touches the parent's
    // temporary folder nor reports test results of its own.
    _exit(store == nullptr && why.find("written") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFile(file), before);
}

TEST_F(SqlitePreferenceStoreTest, OpeningCreatesMissingFoldersForTheUserOnly) {
  const std::string shared = folder.path + "/shared";
  ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);
  // mkdir's mode is cut by the umask: with 077 the 0755 would become 0700, and the last check
  // could not tell an untouched folder from a changed one.
  chmod(shared.c_str(), 0755);
  const std::string path = shared + "/plumbrook/slot/save.db";
  ASSERT_NE(Open(path), nullptr);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(ModeOf(shared + "/plumbrook"), 0700u);
  EXPECT_EQ(ModeOf(shared + "/plumbrook/slot"), 0700u);
  EXPECT_EQ(ModeOf(shared), 0755u) << "an existing folder keeps its rights";
}

TEST_F(SqlitePreferenceStoreTest, UnusableFilesAreReportedAndLeftAsTheyWere) {
  // A save with enough rows to span several pages, one of them then overwritten with junk.
  const std::string damaged = folder.path + "/damaged.db";
  {
    auto store = Open(damaged);
    // The block closes the store before the file is read, so the rows are in the main file and not
    // in its log.
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'a' + i % 26));
  }
  std::string bytes = ReadFile(damaged);
  ASSERT_GE(bytes.size(), 100u);
  // SQLite keeps the page size in bytes 16 and 17 of its header, high byte first: 0x10 0x00 gives
  // 4096.
  const size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]));
  ASSERT_GT(bytes.size(), 3 * pageSize);
  // Overwrites the start of the third page, offset 8192 with pages of 4096. The header and schema
  // on the first page stay intact, so an opening that looks only there would accept the file.
  for (size_t i = 0; i < 64; ++i) bytes[2 * pageSize + i] = static_cast<char>(0xA5 ^ i);
  WriteFile(damaged, bytes);

  std::string noise;
  // A fixed start value gives the same bytes on every run. The unsigned arithmetic wraps by
  // definition, and the shift takes bits 16 to 23 of each step.
  for (unsigned i = 0, x = 12345; i < 8192; ++i) noise += static_cast<char>((x = x * 1103515245 + 12345) >> 16);
  WriteFile(folder.path + "/noise.db", noise);
  std::string notes;
  for (int i = 0; i < 200; ++i) notes += "plant carrots on the east field\n";
  WriteFile(folder.path + "/notes.db", notes);
  RunSql(folder.path + "/other.db",
         "CREATE TABLE orders(id INTEGER PRIMARY KEY, item TEXT); INSERT INTO orders(item) VALUES('hay');");
  // A sound database that even has a table called preferences, but with other columns, so the
  // table's name alone must not be enough.
  RunSql(folder.path + "/layout.db", "CREATE TABLE preferences(name TEXT PRIMARY KEY, amount REAL);");

  for (const char* name : {"damaged.db", "noise.db", "notes.db", "other.db", "layout.db"}) {
    SCOPED_TRACE(name);
    const std::string path = folder.path + "/" + name;
    const std::string before = ReadFile(path);
    std::string error;
    EXPECT_EQ(SqlitePreferenceStore::Open(path, &error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(ReadFile(path), before) << "the file was changed";
    // Refusing must also leave no log file behind, so the check has to come before anything
    // switches the database to write-ahead logging.
    EXPECT_FALSE(fs::exists(path + "-wal"));
  }
}

TEST_F(SqlitePreferenceStoreTest, ClosingCheckpointsTheLogIntoTheFile) {
  {
    auto store = Open(file);
    for (int i = 0; i < 200; ++i) store->SetInt("counter", i);
    EXPECT_TRUE(fs::exists(file + "-wal"));
    store->Flush();
  }
  // SQLite may remove the log on closing or leave it empty; both mean that its content is in the
  // main file.
  EXPECT_TRUE(!fs::exists(file + "-wal") || fs::file_size(file + "-wal") == 0);
  EXPECT_EQ(Open(file)->GetInt("counter"), 199);
}

TEST_F(SqlitePreferenceStoreTest, TheLogStaysBoundedUnderAStreamOfWrites) {
  SqlitePreferenceStore::Options options;
  // Limits this small are passed many times over by the 6000 writes below, so the log has to be
  // rewound again and again within one test.
  options.wakeFrames = 8;
  options.restartFrames = 32;
  options.limitFrames = 128;
  std::string error;
  auto store = SqlitePreferenceStore::Open(file, options, &error);
  ASSERT_NE(store, nullptr) << error;
  uintmax_t largest = 0;
  for (int i = 0; i < 3000; ++i) {
    store->SetInt("counter", i);
    store->SetString("name", "farm " + std::to_string(i));
    ASSERT_TRUE(store->WaitUntilWritten());
    largest = std::max(largest, fs::file_size(file + "-wal"));
  }
  // One page per upsert; the stream never pauses, so only rewinds keep the log short.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &query, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
  // A frame in the log is a 24-byte header followed by one page, so 4120 bytes with pages of 4096.
  const uintmax_t frameSize = 24 + sqlite3_column_int(query, 0);
  sqlite3_finalize(query);
  sqlite3_close(db);
  EXPECT_LE(store->Statistics().longestLog, options.limitFrames + 2);
  // The log file starts with a 32-byte header. With pages of 4096 the bound is 32 + 130 x 4120 =
  // 535632 bytes, where 130 is the limit of 128 plus 2 frames of allowance.
  EXPECT_LE(largest, 32 + (options.limitFrames + 2) * frameSize);
  EXPECT_EQ(store->GetInt("counter"), 2999);
  EXPECT_EQ(store->GetString("name"), "farm 2999");
}

// Writes made between two hand-overs go into the file as one batch: a key written twice keeps its
// later value, and a damaged value's copy is made from the value it had at that moment, not from
// one written after it.
TEST_F(SqlitePreferenceStoreTest, ABatchLandsAsTheWritesWereMadeInOrder) {
  // The table is made by hand so that the damaged row is there before the store first opens the
  // file. The value column has no type, so SQLite keeps 'lots' as text.
  RunSql(file,
         "CREATE TABLE preferences(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
         "INSERT INTO preferences VALUES('Gold', 0, 'lots');");
  LogCapture log;
  auto store = Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Gold", -1), -1);  // damaged: copied aside, the default used
  store->SetString("Name", "first");
  store->SetInt("Gold", 10);
  store->KeepDamaged("Gold");  // the copy kept from the file stays
  // The copy is asked for between two writes of the key, so it must hold 0.25 while the key itself
  // ends at 0.75, even if all three steps land in one batch.
  store->SetFloat("Ratio", 0.25f);
  store->KeepDamaged("Ratio");
  store->SetFloat("Ratio", 0.75f);
  store->SetString("Name", "second");
  store->SetInt("Gold", 20);
  store->DeleteKey("Gone");
  // There is no value to copy, so no DamagedAbsent key may appear.
  store->KeepDamaged("Absent");
  // The same expectations run twice, on the store with its writes still pending and on one loaded
  // from the file. A difference between memory and batch therefore shows up in one of them.
  auto check = [&](SqlitePreferenceStore& reader, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(reader.GetString("Name"), "second");
    EXPECT_EQ(reader.GetInt("Gold"), 20);
    EXPECT_EQ(reader.GetString("DamagedGold"), "lots");
    EXPECT_EQ(reader.GetFloat("Ratio"), 0.75f);
    EXPECT_EQ(reader.GetString("DamagedRatio"), "0.25");
    EXPECT_FALSE(reader.HasKey("Gone"));
    EXPECT_FALSE(reader.HasKey("DamagedAbsent"));
  };
  check(*store, "read back before the batch is written");
  store->Idle();
  ASSERT_TRUE(store->WaitUntilWritten());
  store.reset();
  store = Open(file);
  check(*store, "read from the file");
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(SqlitePreferenceStoreTest, AnInMemoryStoreWorksWithoutAFile) {
  // SQLite takes this name as a private database in memory. The last check makes sure that no file
  // of that name was created in the working directory.
  auto store = Open(":memory:");
  ASSERT_NE(store, nullptr);
  store->SetInt("gold", 9);
  store->Flush();
  store->Idle();
  EXPECT_EQ(store->GetInt("gold"), 9);
  EXPECT_FALSE(fs::exists(":memory:"));
}

}  // namespace
