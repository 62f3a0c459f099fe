// Kills the test's own process at the Nth sync of a store file: the moments a commit becomes
// durable, where a phone killing a paused app does the most harm.
#pragma once

namespace test {

class SyncKiller {
 public:
  // Puts the counting layer under every store opened from now on (once per process).
  static void Install();
  // Syncs counted since the last Arm or Count reset.
  static int Count();
  static void ResetCount();
  // Kills the process (SIGKILL) on entering the nth sync from now; 0 never.
  static void Arm(int nth);
};

}  // namespace test
