// A save killed at every one of its commit points: the next start resumes the game saved
// before it or the one being saved, whole, with its own score, never a mix of the two.
#include "tests/game/loop_support.h"
#include "tests/support/SyncKiller.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using test::GameHarness;
using test::GameOptions;

// What a resumed table shows: every pile and the running score.
struct Resumed {
  std::string table, stats;
  bool operator==(const Resumed&) const = default;
};

Resumed Look(GameHarness& g) {
  g.WaitIdle();
  return {loop::TableText(g), loop::Stats().ToJsonString()};
}

GameOptions On(const std::string& file, bool resume) {
  GameOptions o;
  o.storeFile = file;
  if (resume) o.deal = "";  // nothing asked for: the saved game is taken up
  return o;
}

void CopyStore(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    fs::remove(to + suffix);
    if (fs::exists(from + suffix)) fs::copy_file(from + suffix, to + suffix);
  }
}

// The player resumes the 20-move game, makes 20 more moves and the app goes to the background;
// the store closes when the app ends. Syncs are counted from the pause on; nth > 0 kills there.
void PlayOnAndPause(const std::string& file, int nth) {
  GameHarness g(On(file, true));
  loop::PlayMoves(g, 20, 6);
  test::SyncKiller::Arm(nth);
  g.app().Pause();
}

TEST(SaveKill, AKillAtAnyCommitPointLeavesTheOldSaveOrTheNewOneWhole) {
  test::SyncKiller::Install();
  test::TempDir dir;
  const std::string base = dir.File("base.db"), work = dir.File("prefs.db");
  Resumed old, fresh;
  {
    GameHarness g(On(base, false));
    loop::PlayMoves(g, 20);
    g.app().Pause();
    old = Look(g);
  }
  CopyStore(base, work);
  PlayOnAndPause(work, 0);
  const int commitPoints = test::SyncKiller::Count();
  {
    GameHarness g(On(work, true));
    fresh = Look(g);
  }
  ASSERT_NE(old, fresh);
  ASSERT_GT(commitPoints, 0);

  int resumedOld = 0, resumedNew = 0;
  for (int nth = 1; nth <= commitPoints; ++nth) {
    CopyStore(base, work);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      PlayOnAndPause(work, nth);
      _exit(0);  // the kill never came
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "commit point " << nth << " was not reached";
    GameHarness g(On(work, true));
    const Resumed now = Look(g);
    if (now == old) {
      ++resumedOld;
    } else if (now == fresh) {
      ++resumedNew;
    } else {
      ADD_FAILURE() << "killed at commit point " << nth << " of " << commitPoints << ", the next start shows\n"
                    << now.table << " " << now.stats << "\nnot the old game\n"
                    << old.table << " " << old.stats << "\nnor the new one\n"
                    << fresh.table << " " << fresh.stats;
    }
  }
  // The first sync of the save is its commit: from there on the new game is what resumes.
  EXPECT_EQ(resumedOld + resumedNew, commitPoints);
  EXPECT_GT(resumedNew, 0);
  std::printf("save killed at each of its %d commit points: %d resumed the old game, %d the new one\n", commitPoints,
              resumedOld, resumedNew);
}

}  // namespace
