// The save as the real program treats it: damaged values, a save it may not write, a second game
// on the same save, backups and putting one back.
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ProgramRun.h"

namespace {

class SaveFileTest : public testing::Test {
 protected:
  ProgramResult Play(const std::string& more = "") {
    return RunProgram("--headless --seconds 3 --save " + folder.Save() + " " + more);
  }
  std::string Log() {
    std::ifstream in(folder.path + "/plumbrook.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  ProgramFolder folder;
};

TEST_F(SaveFileTest, ALostLaunchCountAndADamagedGoldKeepTheWallet) {
  ASSERT_EQ(Play().status, 0);
  {
    SaveFile save(folder.Save());
    save.Delete("CountPlayGame");
    save.SetText("Gold", "12,5OO");
    save.SetText("Gem", "77");
    save.SetText("TimeTotalIdleDeco", "2026-05-01T10:00:00+00:00");
  }
  const ProgramResult run = Play();
  ASSERT_EQ(run.status, 0) << run.output;
  SaveFile save(folder.Save());
  EXPECT_EQ(save.Get("Gem"), "77");
  EXPECT_EQ(save.Get("TimeTotalIdleDeco"), "2026-05-01T10:00:00+00:00");
  EXPECT_EQ(save.Get("DamagedGold"), "12,5OO");
  EXPECT_EQ(save.Get("CountPlayGame"), "1");
  EXPECT_NE(Log().find("Gold holds an unreadable amount"), std::string::npos) << Log();
}

TEST_F(SaveFileTest, AbsurdValuesAreReadAsTheGameCanHaveThem) {
  ASSERT_EQ(Play().status, 0);
  {
    SaveFile save(folder.Save());
    save.SetInt("LevelCurrent", 1000000000);
    save.SetInt("IdMissionCurrent", -1);
    save.SetText("Gold", "9e18");
  }
  const ProgramResult run = RunProgram("--headless --seconds 61 --save " + folder.Save());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("gold 1000000000000000, gems 5, level 46"), std::string::npos) << run.output;
  EXPECT_EQ(SaveFile(folder.Save()).Get("DamagedLevelCurrent"), "1000000000");
}

// The tests run as root, who may write any file, so the program runs as another user here.
TEST_F(SaveFileTest, ASaveThatCannotBeWrittenIsRefusedAtStart) {
  ASSERT_EQ(Play().status, 0);
  const std::string asNobody = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  // The other user reads a copy of the content: the checkout may sit in a folder only its owner
  // may enter.
  const std::string data = folder.path + "/data";
  std::filesystem::copy(PLUMBROOK_DATA_DIR, data, std::filesystem::copy_options::recursive);
  struct Case {
    const char* name;
    mode_t folderMode;
  };
  for (const Case c : {Case{"the file is read-only", 0777}, Case{"its folder is read-only", 0755}}) {
    chmod(folder.path.c_str(), c.folderMode);
    chmod(folder.Save().c_str(), 0444);
    unlink((folder.Save() + ".lock").c_str());
    const ProgramResult run = RunProgram("--headless --seconds 3 --data " + data + " --save " + folder.Save(), 0, "UTC", asNobody);
    EXPECT_EQ(run.status, 1) << c.name << ": " << run.output;
    EXPECT_NE(run.output.find("written"), std::string::npos) << c.name << ": " << run.output;
    EXPECT_NE(run.output.find("--save PATH"), std::string::npos) << c.name << ": " << run.output;
  }
}

// Another program in the middle of writing the save: refused after a second's wait, not played
// on with every write lost.
TEST_F(SaveFileTest, ASaveHeldByAnotherProgramIsRefusedAtStart) {
  ASSERT_EQ(Play().status, 0);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(folder.Save().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  const ProgramResult run = Play();
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("cannot be written (database is locked)"), std::string::npos) << run.output;
}

TEST_F(SaveFileTest, ASecondGameOnTheSameSaveIsRefused) {
  const long pid = StartProgram("--headless --seconds 1000000 --save " + folder.Save());
  ASSERT_GT(pid, 0);
  // Wait until the first game holds the lock.
  for (int i = 0; i < 250 && !SaveFile(folder.Save()).Get("CountPlayGame"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const ProgramResult second = Play();
  kill(static_cast<pid_t>(pid), SIGTERM);
  EXPECT_EQ(second.status, 1) << second.output;
  EXPECT_NE(second.output.find("already open by process " + std::to_string(pid)), std::string::npos) << second.output;
  for (int i = 0; i < 100 && kill(static_cast<pid_t>(pid), 0) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(Play().status, 0);  // once it is gone, the save opens again
}

TEST_F(SaveFileTest, EachStartKeepsABackupAndOneIsPutBack) {
  auto gold = [this] { return SaveFile(folder.Save()).Get("Gold").value_or(""); };
  ASSERT_EQ(Play().status, 0);  // a new save: nothing to back up yet
  SaveFile(folder.Save()).SetText("Gold", "1234");
  ASSERT_EQ(Play().status, 0);  // backs up the save with 1234 gold
  SaveFile(folder.Save()).SetText("Gold", "1");
  ASSERT_EQ(Play().status, 0);  // and this one with 1

  const ProgramResult restore = RunProgram("--restore-backup 2 --save " + folder.Save());
  ASSERT_EQ(restore.status, 0) << restore.output;
  EXPECT_EQ(gold(), "1234");
  // The save as it was before is a backup of its own, the newest.
  ASSERT_EQ(RunProgram("--restore-backup 1 --save " + folder.Save()).status, 0);
  EXPECT_EQ(gold(), "1");

  for (int i = 0; i < 4; ++i) ASSERT_EQ(Play().status, 0);
  const ProgramResult list = RunProgram("--restore-backup --save " + folder.Save());
  EXPECT_EQ(list.status, 0) << list.output;
  EXPECT_NE(list.output.find("Nothing was restored"), std::string::npos) << list.output;
  int listed = 0;
  for (size_t at = list.output.find(" UTC "); at != std::string::npos; at = list.output.find(" UTC ", at + 1)) ++listed;
  EXPECT_EQ(listed, 3) << list.output;  // the last three are kept
  EXPECT_EQ(RunProgram("--restore-backup 7 --save " + folder.Save()).status, 2);
}

}  // namespace
