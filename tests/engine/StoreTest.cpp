// The key-value store: kinds, durability of saved writes across a killed process, and
// recovery from a damaged file.
#include "tests/support/TempDir.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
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
// pipe; the parent kills it at a random moment. Every reported key must be there, whole.
TEST(Store, EveryReturnedSaveSurvivesAKilledProcess) {
  test::TempDir dir;
  const std::string file = dir.File("prefs.db");
  int lastAcked = -1;
  int next = 0;
  for (int round = 0; round < 12; ++round) {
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
    usleep(static_cast<useconds_t>(3000 + round * 1700));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    int v;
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
