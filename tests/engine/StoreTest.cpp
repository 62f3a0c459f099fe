// The key-value store: kinds, durability of saved writes across a killed process, groups of
// writes, stores that cannot be written, a full disk and the salvage of a damaged file.
#include "tests/support/SyncKiller.h"
#include "tests/support/TempDir.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

template <class Make>
void ChecksKindsAndDefaults(Make make) {
  std::unique_ptr<eng::KeyValueStore> s = make();
  EXPECT_EQ(s->GetInt("missing", 7), 7);
  s->SetInt("level", 2);
  s->SetString("name", "Ann");
  EXPECT_EQ(s->GetInt("level"), 2);
  EXPECT_EQ(s->GetString("name"), "Ann");
  // A key of the other kind reads as the default, as a mistyped stored setting must.
  EXPECT_EQ(s->GetInt("name", -1), -1);
  EXPECT_EQ(s->GetString("level", "d"), "d");
  EXPECT_TRUE(s->HasKey("level"));
  s->DeleteKey("level");
  EXPECT_FALSE(s->HasKey("level"));
  EXPECT_TRUE(s->Save());
}

TEST(Store, MemoryAndSqliteAgreeOnKindsAndDefaults) {
  ChecksKindsAndDefaults([] { return std::make_unique<eng::MemoryStore>(); });
  test::TempDir dir;
  ChecksKindsAndDefaults([&] { return eng::SqliteStore::Open(dir.File("prefs.db")); });
}

TEST(Store, SavedWritesSurviveReopening) {
  test::TempDir dir;
  {
    auto s = eng::SqliteStore::Open(dir.File("prefs.db"));
    s->SetString("Stats_kd", R"({"score":10})");
    s->SetInt("cardDiff_kd", 3);
    ASSERT_TRUE(s->Save());
  }
  auto s = eng::SqliteStore::Open(dir.File("prefs.db"));
  EXPECT_EQ(s->GetString("Stats_kd"), R"({"score":10})");
  EXPECT_EQ(s->GetInt("cardDiff_kd"), 3);
}

// A child writes numbered keys, saving after each and reporting every returned save down a
// pipe; the parent kills it at a random moment, 100 times over. Every reported key must be there, whole.
TEST(Store, EveryReturnedSaveSurvivesAKilledProcess) {
  test::TempDir dir;
  const std::string file = dir.File("prefs.db");
  int lastAcked = -1;
  int next = 0;
  for (int round = 0; round < 100; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      auto s = eng::SqliteStore::Open(file);
      for (int i = next;; ++i) {
        std::string value(200 + i % 300, static_cast<char>('a' + i % 26));
        s->SetString("k" + std::to_string(i), value);
        s->SetInt("n" + std::to_string(i), i);
        if (!s->Save()) _exit(3);
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
      }
    }
    close(fds[1]);
    // The kill falls among the writes, not into the open: wait for this round's first
    // acknowledged save (a loaded machine may take longer than the pause to get there).
    int v;
    if (read(fds[0], &v, sizeof v) == sizeof v) lastAcked = v;
    usleep(static_cast<useconds_t>(3000 + (round % 12) * 1700));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    while (read(fds[0], &v, sizeof v) == sizeof v) lastAcked = v;
    close(fds[0]);
    next = lastAcked + 1;
  }
  ASSERT_GT(lastAcked, 0);
  auto s = eng::SqliteStore::Open(file);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->MovedAsideTo().empty());
  for (int i = 0; i <= lastAcked; ++i) {
    ASSERT_EQ(s->GetString("k" + std::to_string(i)), std::string(200 + i % 300, static_cast<char>('a' + i % 26)))
        << "key " << i;
    ASSERT_EQ(s->GetInt("n" + std::to_string(i), -1), i);
  }
}

TEST(Store, ADamagedFileIsMovedAsideAndAFreshStoreUsed) {
  test::TempDir dir;
  const std::string file = dir.File("prefs.db");
  std::ofstream(file) << "this is not a database, just some text that a crash left behind";
  eng::LogCapture log;
  auto s = eng::SqliteStore::Open(file);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "damaged"));
  ASSERT_FALSE(s->MovedAsideTo().empty());
  EXPECT_TRUE(std::filesystem::exists(s->MovedAsideTo()));  // kept, not deleted
  s->SetInt("x", 1);
  EXPECT_TRUE(s->Save());
  EXPECT_EQ(s->GetInt("x"), 1);
}

}  // namespace

namespace {

// --- groups of writes -------------------------------------------------------------------------

TEST(Store, EverySaveIsOneSyncedCommitAndABatchIsOne) {
  test::SyncKiller::Install();
  test::TempDir dir;
  auto s = eng::SqliteStore::Open(dir.File("prefs.db"));
  test::SyncKiller::ResetCount();
  for (int i = 0; i < 5; ++i) {
    s->SetInt("k" + std::to_string(i), i);
    ASSERT_TRUE(s->Save());
  }
  EXPECT_EQ(test::SyncKiller::Count(), 5);
  test::SyncKiller::ResetCount();
  {
    eng::StoreBatch batch(*s);
    for (int i = 0; i < 5; ++i) {
      s->SetInt("b" + std::to_string(i), i);
      EXPECT_TRUE(s->Save());
    }
    // Inside the batch the writes read back but are not committed yet.
    EXPECT_EQ(s->GetInt("b4", -1), 4);
    EXPECT_EQ(test::SyncKiller::Count(), 0);
  }
  EXPECT_EQ(test::SyncKiller::Count(), 1);
  EXPECT_FALSE(s->HasUnsavedWrites());
}

// --- a store that cannot be written -----------------------------------------------------------

// Runs `check` in a child that cannot bypass file permissions (root drops to nobody); its
// answer is empty when all held, else what failed.
std::string RunUnprivileged(const std::function<std::string()>& check) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    const std::string why = check();
    if (!why.empty() && write(fds[1], why.data(), why.size()) < 0) _exit(3);
    _exit(why.empty() ? 0 : 1);
  }
  close(fds[1]);
  std::string out;
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return "the child died";
  if (WEXITSTATUS(status) != 0 && out.empty()) return "the child exited " + std::to_string(WEXITSTATUS(status));
  return out;
}

std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Store, AStoreThatCannotBeWrittenIsLeftAloneReportedOnceAndPlayGoesOn) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    bool withStore;
    fs::perms folder, file;
    bool rowsRead;
  };
  const fs::perms rx = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  const fs::perms rwx = rx | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const fs::perms r = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const Case cases[] = {
      {"a read-only folder holding a store", true, rx, r, true},
      {"a read-only folder and no store yet", false, rx, r, false},
      {"a store file without permission", true, rwx, fs::perms::owner_read | fs::perms::owner_write, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir tmp;
    const std::string dir = tmp.File("data");
    fs::create_directories(dir);
    const std::string file = dir + "/prefs.db";
    if (c.withStore) {
      auto s = eng::SqliteStore::Open(file);
      s->SetString("Stats_kd", R"({"score":40})");
      ASSERT_TRUE(s->Save());
    }
    if (c.withStore) fs::permissions(file, c.file);
    fs::permissions(dir, c.folder);
    const std::vector<std::string> before = FilesIn(dir);
    const std::string failed = RunUnprivileged([&]() -> std::string {
      eng::LogCapture log;
      auto s = eng::SqliteStore::Open(file);
      if (!s) return "no store at all";
      if (s->Writable()) return "the store claims it can write";
      if (!s->MovedAsideTo().empty() || log.Contains(eng::LogLevel::Error, "damaged")) return "called damaged";
      if (c.rowsRead && s->GetString("Stats_kd") != R"({"score":40})") return "the stored rows were not read";
      auto report = s->TakeReport();
      if (!report || report->trouble != eng::StoreTrouble::cannotWrite || report->why.empty())
        return "no cannot-write report";
      // Play goes on: this session's writes read back, the save says they are not durable.
      s->SetInt("gamePlayed", 3);
      if (s->Save()) return "a save claimed success";
      if (s->GetInt("gamePlayed") != 3) return "a write of the session was lost";
      if (!s->Save() && s->TakeReport()) return "reported twice";
      if (!s->HasUnsavedWrites()) return "lost writes not owned up to";
      return "";
    });
    EXPECT_EQ(failed, "");
    EXPECT_EQ(FilesIn(dir), before) << "the folder was changed";
    fs::permissions(dir, rwx);
  }
}

// --- a full disk ------------------------------------------------------------------------------

TEST(Store, AFullDiskIsReportedOnceAndTheWritesGoAtTheNextSave) {
  test::TempDir dir;
  const std::string file = dir.File("prefs.db");
  const std::string big(64 * 1024, 'w');
  {
    auto s = eng::SqliteStore::Open(file);
    s->SetString("diff1Stats_kd", R"({"gamePlayed":1})");
    ASSERT_TRUE(s->Save());
    s->LimitPages(1);  // no room beyond what the file holds now
    eng::LogCapture log;
    s->SetString("diff1Stats_kd", R"({"gamePlayed":2})");
    s->SetString("scoreDataList_kd", big);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(s->Save());
    auto report = s->TakeReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->trouble, eng::StoreTrouble::diskFull);
    EXPECT_FALSE(s->TakeReport()) << "reported more than once";
    EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 1) << "one line, not one per failed save";
    EXPECT_TRUE(s->HasUnsavedWrites());
    EXPECT_EQ(s->GetString("diff1Stats_kd"), R"({"gamePlayed":2})");
    s->LimitPages(0);  // room again
    EXPECT_TRUE(s->Save());
    EXPECT_FALSE(s->HasUnsavedWrites());
  }
  auto s = eng::SqliteStore::Open(file);
  EXPECT_EQ(s->GetString("diff1Stats_kd"), R"({"gamePlayed":2})");
  EXPECT_EQ(s->GetString("scoreDataList_kd"), big);
}

// --- a damaged store --------------------------------------------------------------------------

std::string ValueOf(int i) { return "{\"value\":" + std::to_string(i) + ",\"pad\":\"" + std::string(60, 'p') + "\"}"; }
std::string KeyOf(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "key%04d", i);
  return buf;
}
constexpr int kRows = 240;  // about 30 KB, what a few months of play leave

void WriteRows(const std::string& file) {
  auto s = eng::SqliteStore::Open(file);
  for (int i = 0; i < kRows; ++i) s->SetString(KeyOf(i), ValueOf(i));
  ASSERT_TRUE(s->Save());
}

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteAll(const std::string& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

TEST(Store, ADamagedStoreKeepsEveryRowThatStillReads) {
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    int atLeast;  // rows that must come back
  };
  const Case cases[] = {
      {"cut to 85%", [](std::string& b) { b.resize(b.size() * 85 / 100); }, kRows / 2},
      {"a page in the middle overwritten", [](std::string& b) { std::fill_n(b.begin() + 4 * 4096, 4096, '\x5a'); },
       kRows / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string file = dir.File("prefs.db");
    WriteRows(file);
    std::string bytes = ReadAll(file);
    c.damage(bytes);
    WriteAll(file, bytes);
    eng::LogCapture log;
    auto s = eng::SqliteStore::Open(file);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(std::filesystem::exists(s->MovedAsideTo()));
    EXPECT_GE(s->SalvagedRows(), c.atLeast);
    EXPECT_LT(s->SalvagedRows(), kRows);
    int kept = 0;
    for (int i = 0; i < kRows; ++i) {
      if (!s->HasKey(KeyOf(i))) continue;
      ++kept;
      EXPECT_EQ(s->GetString(KeyOf(i)), ValueOf(i)) << "a salvaged row changed";
    }
    EXPECT_EQ(kept, s->SalvagedRows());
    // Kept for good: a second start finds a sound store with the same rows.
    s.reset();
    auto again = eng::SqliteStore::Open(file);
    EXPECT_TRUE(again->MovedAsideTo().empty());
    int keptAgain = 0;
    for (int i = 0; i < kRows; ++i) keptAgain += again->HasKey(KeyOf(i));
    EXPECT_EQ(keptAgain, kept);
  }
}

// An index entry whose key no longer matches its row passes a quick check, and the key is
// then not found; the full check sees it, and the salvage reads the rows from the table.
TEST(Store, ADamagedKeyIndexIsFoundAndEveryKeyKept) {
  test::TempDir dir;
  const std::string file = dir.File("prefs.db");
  WriteRows(file);
  int indexRoot = 0;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type='index'", -1, &q, nullptr);
    if (sqlite3_step(q) == SQLITE_ROW) indexRoot = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
    sqlite3_close(db);
  }
  ASSERT_GT(indexRoot, 0);
  std::string bytes = ReadAll(file);
  // Every index page follows its root in this small file: rename one key in the index only.
  const size_t from = static_cast<size_t>(indexRoot - 1) * 4096;
  const size_t at = bytes.find(KeyOf(7), from);
  ASSERT_NE(at, std::string::npos);
  bytes[at] = 'j';
  WriteAll(file, bytes);
  auto s = eng::SqliteStore::Open(file);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->MovedAsideTo().empty()) << "the damaged index went unnoticed";
  for (int i = 0; i < kRows; ++i) ASSERT_EQ(s->GetString(KeyOf(i)), ValueOf(i)) << KeyOf(i);
}

}  // namespace
